// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/money.h"

#include <QList>
#include <QString>

// How a gift is delivered: with the Donors Pool or on its own.
enum class Delivery : quint8 { DonorsPool, StandAlone };

// One gift of the session, held for the row it was given to. The session
// owns the gifts; the organization list only shows them.
struct Gift
{
    Money amount;
    Money fee;        // service fee
    Money cardFee;    // zero unless fees are deducted from a card payment
    Delivery delivery = Delivery::DonorsPool;
    QString from;     // the name it is sent from, or "Anonymous"
    bool certificate = false;
    bool proof = false;
    // Put back by a recall onto a row that showed no fee; the session then
    // gives it its delivery's fee. While set, the Fee cell shows nothing.
    bool feeCellEmpty = false;

    friend bool operator==(const Gift &, const Gift &) = default;
};

// Texts of the gift's cells, as the list shows them.
QString DeliveryText(Delivery delivery);       // "Pool" or "Stand-alone"
QString FeeText(const Gift &gift);             // "" while the Fee cell is left empty
QString CardFeeText(const Gift &gift);         // "" while there is no card fee
// The record of a gift: id, amount, delivery, from, certificate and proof,
// comma-separated and unquoted (a name with a comma adds a field).
QString GiftRecordText(const QString &idText, const Gift &gift);

// Where the organization list finds the gifts, so that the list needs no
// part of the session.
class GiftSource
{
public:
    virtual ~GiftSource() = default;
    // The gift of a row, nullptr when it holds none.
    virtual const Gift *giftAt(int row) const = 0;
    // Rows holding a gift, ascending.
    virtual QList<int> giftRows() const = 0;
};
