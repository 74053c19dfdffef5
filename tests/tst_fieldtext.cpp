// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/fieldtext.h"

#include <QTest>

// Pins down what the field rules accept and how a refusal is worded. One table pairs a field kind
// and a text with the problem expected, and both the detailed check and its yes-or-no form are
// held to it. A second table covers pasted text being brought onto one line. Qt Test links a slot
// to its table by name, running the function ending in _data first and then the slot once per row,
// so the column names and types there must match the QFETCH lines.
Q_DECLARE_METATYPE(FieldKind)
Q_DECLARE_METATYPE(FieldProblem)

class TestFieldText final : public QObject
{
    Q_OBJECT

private slots:
    void rule_data();
    void rule();
    void everyProblemIsExplained();
    void pasteOnOneLine_data();
    void pasteOnOneLine();
};

void TestFieldText::rule_data()
{
    QTest::addColumn<FieldKind>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<FieldProblem>("problem");

    const auto From = FieldKind::FromName;
    const auto Contact = FieldKind::ContactField;
    const auto Line = FieldKind::SingleLine;
    const auto Body = FieldKind::MessageBody;
    QTest::newRow("from: a name") << From << "Smith Family" << FieldProblem::None;
    QTest::newRow("from: empty") << From << "" << FieldProblem::None;
    QTest::newRow("from: accented") << From << "Jos\u00e9 M\u00fcller" << FieldProblem::None;
    QTest::newRow("from: comma") << From << "Smith, John" << FieldProblem::Comma;
    // The caret is refused in a contact field (see "contact: caret") but allowed here, so the two
    // name-like kinds can't share one set of separators.
    QTest::newRow("from: caret is no separator of its") << From << "A^B" << FieldProblem::None;
    QTest::newRow("from: forged record") << From << "Jane\r\n-- 01-01-2025 @ 10:00" << FieldProblem::LineEnd;
    // The comma comes first in the text, yet the line end is reported: the answer follows a
    // ranking of problems, not their position.
    QTest::newRow("from: line end before a comma") << From << "a,b\nc" << FieldProblem::LineEnd;
    QTest::newRow("from: tab") << From << "a\tb" << FieldProblem::Control;
    // The length 3 is passed because a plain literal would end at the NUL and leave just "a".
    QTest::newRow("from: NUL") << From << QString::fromLatin1("a\0b", 3) << FieldProblem::Control;
    QTest::newRow("from: DEL") << From << "a\x7f" << FieldProblem::Control;
    // U+0085 lies in the C1 control range but also means "next line", and the line-end meaning
    // wins.
    QTest::newRow("from: C1") << From << "a\u0085" << FieldProblem::LineEnd;
    QTest::newRow("from: line separator") << From << "a\u2028b" << FieldProblem::LineEnd;
    QTest::newRow("from: right-to-left override") << From << "Eve\u202eniL" << FieldProblem::Direction;
    QTest::newRow("from: first isolate") << From << "\u2066x" << FieldProblem::Direction;
    QTest::newRow("from: pop isolate") << From << "x\u2069" << FieldProblem::Direction;
    // A mark has no closing partner and reorders no run of text by force, so it passes where
    // overrides and isolates do not.
    QTest::newRow("from: left-to-right mark stays") << From << "x\u200ey" << FieldProblem::None;
    // The limit is inclusive: 200 passes and 201 fails. The body rows do the same at 800 and 801.
    QTest::newRow("from: 200 characters") << From << QString(200, QLatin1Char('a')) << FieldProblem::None;
    QTest::newRow("from: 201 characters") << From << QString(201, QLatin1Char('a')) << FieldProblem::TooLong;
    QTest::newRow("contact: comma") << Contact << "Main St 1, Apt 2" << FieldProblem::Comma;
    QTest::newRow("contact: caret") << Contact << "Main^St" << FieldProblem::Caret;
    QTest::newRow("contact: 201 characters") << Contact << QString(201, QLatin1Char('a')) << FieldProblem::TooLong;
    QTest::newRow("line: comma and caret") << Line << "Hi, ^you" << FieldProblem::None;
    QTest::newRow("line: line end") << Line << "Hi\r\nBcc: x@y.z" << FieldProblem::LineEnd;
    // The body accepts line ends, the paragraph separator and tabs, but the rows below show that
    // other controls and overrides are still refused there.
    QTest::newRow("body: lines and tabs") << Body << "Dear\r\n\tfriends,\n\u2029bye" << FieldProblem::None;
    QTest::newRow("body: vertical tab") << Body << "a\vb" << FieldProblem::Control;
    QTest::newRow("body: override") << Body << "a\u202eb" << FieldProblem::Direction;
    QTest::newRow("body: 800 characters") << Body << QString(800, QLatin1Char('a')) << FieldProblem::None;
    QTest::newRow("body: 801 characters") << Body << QString(801, QLatin1Char('a')) << FieldProblem::TooLong;
}

void TestFieldText::rule()
{
    QFETCH(FieldKind, kind);
    QFETCH(QString, text);
    QFETCH(FieldProblem, problem);
    QCOMPARE(CheckFieldText(kind, text), problem);
    // The short form must agree with the detailed one on each row, or a field could be refused
    // with no problem to explain.
    QCOMPARE(IsFieldTextAllowed(kind, text), problem == FieldProblem::None);
}

void TestFieldText::everyProblemIsExplained()
{
    QVERIFY(FieldProblemText(FieldKind::FromName, FieldProblem::None).isEmpty());
    for (const FieldProblem problem : {FieldProblem::Comma, FieldProblem::Caret, FieldProblem::LineEnd,
                                       FieldProblem::Control, FieldProblem::Direction, FieldProblem::TooLong})
        QVERIFY(!FieldProblemText(FieldKind::FromName, problem).isEmpty());
    // The number in the sentence depends on the kind, and must stay in step with the 800 limit
    // tested in the table above.
    QCOMPARE(FieldProblemText(FieldKind::MessageBody, FieldProblem::TooLong),
             QStringLiteral("This text is too long. Please type at most 800 characters."));
}

QTEST_APPLESS_MAIN(TestFieldText)
void TestFieldText::pasteOnOneLine_data()
{
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("line");
    QTest::newRow("plain") << "clean water" << "clean water";
    QTest::newRow("copied line, LF") << "clean water\n" << "clean water";
    QTest::newRow("copied line, CR LF") << "Pampa Access Alliance\r\n" << "Pampa Access Alliance";
    QTest::newRow("line ends before") << "\n\r\nHealth" << "Health";
    // CR LF counts as one break and gives one blank, not two.
    QTest::newRow("two lines") << "Clean\r\nWater" << "Clean Water";
    // A run of different separators also shrinks to a single blank.
    QTest::newRow("paragraph separators") << "a\u2029\u2028b" << "a b";
    // Blanks that were typed stay, at the ends and doubled ones too; just line ends are rewritten.
    QTest::newRow("blanks kept") << " a  b " << " a  b ";
    QTest::newRow("only line ends") << "\r\n\n" << "";
}

void TestFieldText::pasteOnOneLine()
{
    QFETCH(QString, pasted);
    QFETCH(QString, line);
    QCOMPARE(OnOneLine(pasted), line);
}

#include "tst_fieldtext.moc"
