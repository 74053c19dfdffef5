// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/gui/marqueebinding.h"

#include "records/marquee.h"
#include "records/paymentoptions.h"
#include "shell/gui/mainwindow.h"
#include "shell/gui/organizationview.h"
#include "shell/gui/twips.h"

#include <QLabel>
#include <QTimer>

// Moves Label4 on each timeout of Timer1: it reads both left edges in twips, lets the marquee work
// out the next one, and writes the label back only when that changed.
void InstallMarquee(MainWindow &main, PaymentOptions &options)
{
    if (!main.Timer1 || !main.Label4 || !main.ListView1)
        return;
    QObject::connect(main.Timer1, &QTimer::timeout, main.Label4, [&main, &options] {
        Marquee &marquee = main.m_marquee;
        int left = Twips::geometry(main.Label4).left;
        const int before = left;
        const bool stopped = marquee.tick(Twips::geometry(main.ListView1).left, left);
        if (left != before)
            Twips::setLeft(main.Label4, left);
        if (!stopped)
            return;
        // The payment method is read only now, so the text follows the choice at the end of the
        // run.
        main.Timer1->stop();
        main.Label4->setText(marquee.finalText(options.method()));
    });
}
