// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class MainWindow;
class PaymentOptions;

// Drives the bottom line Label4 with the main window's Timer1: each tick
// slides it towards the list's left edge, then counts, and finally shows the
// thank-you or the confirmed payment method. Confirming a method later sets
// the line at once (MainWindow::showPaymentMethod).
void InstallMarquee(MainWindow &main, PaymentOptions &options);
