#include "shell/gui/marqueebinding.h"

#include "records/marquee.h"
#include "records/paymentoptions.h"
#include "core/money.h"
#include "shell/gui/frmalv.h"
#include "shell/gui/organizationview.h"
#include "shell/gui/twips.h"

#include <QLabel>
#include <QTimer>

#include <memory>

void InstallMarquee(MainWindow &main, PaymentOptions &options)
{
    if (!main.Timer1 || !main.Label4 || !main.ListView1)
        return;
    const auto start = Numbers::readWholeNumber(main.Timer1->property("tag").toString());
    auto marquee = std::make_shared<Marquee>(int(qBound(qint64(0), start.value_or(1), qint64(Marquee::StopCount))));
    QObject::connect(main.Timer1, &QTimer::timeout, main.Label4, [&main, &options, marquee] {
        int left = Twips::geometry(main.Label4).left;
        const int before = left;
        const bool stopped = marquee->tick(Twips::geometry(main.ListView1).left, left);
        if (left != before)
            Twips::setLeft(main.Label4, left);
        main.Timer1->setProperty("tag", QString::number(marquee->count()));
        if (!stopped)
            return;
        main.Timer1->stop();
        const bool confirmed = !main.Label4->property("tag").toString().isEmpty();
        main.Label4->setText(MarqueeFinalText(confirmed, options.method()));
    });
}
