// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "catalogue/catalogue.h"
#include "catalogue/organizationmodel.h"
#include "catalogue/rowstore.h"
#include "core/contrast.h"
#include "core/textfile.h"
#include "records/gui/givingstatementwindow.h"
#include "records/gui/payoptwindow.h"
#include "records/paymentoptions.h"
#include "server/gui/infowindow.h"
#include "shell/gui/mainwindow.h"
#include "shell/gui/splashwindow.h"
#include "shell/gui/mainwindow_colours.h"
#include "shell/gui/shapecontrol.h"
#include "shell/gui/organizationview.h"
#include "testsandbox.h"
#include "controls.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFontInfo>
#include <QGroupBox>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextFrame>
#include <QTreeWidget>

#include <functional>
#include <memory>
#include <optional>

namespace {

// A dark desktop theme: light text on dark surfaces everywhere.
QPalette darkPalette()
{
    // The Active and Inactive groups get the same colours, so a window looks alike with or without
    // the focus. shownTexts reads its inks from the Active group, and with this palette they match
    // what is painted even when the window under test is not the active one.
    QPalette p;
    const QColor window(0x2b, 0x2b, 0x2b), text(0xe6, 0xe6, 0xe6), base(0x1e, 0x1e, 0x1e);
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(group, QPalette::Window, window);
        p.setColor(group, QPalette::WindowText, text);
        p.setColor(group, QPalette::Base, base);
        p.setColor(group, QPalette::AlternateBase, window);
        p.setColor(group, QPalette::Text, text);
        p.setColor(group, QPalette::Button, QColor(0x3a, 0x3a, 0x3a));
        p.setColor(group, QPalette::ButtonText, text);
        p.setColor(group, QPalette::BrightText, Qt::white);
        p.setColor(group, QPalette::Light, QColor(0x55, 0x55, 0x55));
        p.setColor(group, QPalette::Midlight, QColor(0x45, 0x45, 0x45));
        p.setColor(group, QPalette::Mid, QColor(0x35, 0x35, 0x35));
        p.setColor(group, QPalette::Dark, QColor(0x1a, 0x1a, 0x1a));
        p.setColor(group, QPalette::Shadow, Qt::black);
        p.setColor(group, QPalette::Highlight, QColor(0x2a, 0x5a, 0xa8));
        p.setColor(group, QPalette::HighlightedText, Qt::white);
        p.setColor(group, QPalette::ToolTipBase, QColor(0x3c, 0x3c, 0x30));
        p.setColor(group, QPalette::ToolTipText, QColor(0xf0, 0xf0, 0xe0));
        p.setColor(group, QPalette::Link, QColor(0x8a, 0xb4, 0xf8));
        p.setColor(group, QPalette::LinkVisited, QColor(0xc5, 0x8a, 0xf9));
        p.setColor(group, QPalette::PlaceholderText, QColor(0x9a, 0x9a, 0x9a));
    }
    p.setColor(QPalette::Disabled, QPalette::Window, window);
    p.setColor(QPalette::Disabled, QPalette::Base, base);
    p.setColor(QPalette::Disabled, QPalette::Button, QColor(0x3a, 0x3a, 0x3a));
    // Disabled text is one dimmed grey for all three text roles. shownTexts skips disabled
    // widgets, so this grey is never held against the contrast ratio.
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, QColor(0x80, 0x80, 0x80));
    return p;
}

// Converts a Qt colour to the contrast code's own type, dropping the alpha channel.
Contrast::Rgb rgb(const QColor &c)
{
    return {c.red(), c.green(), c.blue()};
}

// The colour most pixels of the area show: what lies behind the text.
QColor mostCommon(const QImage &image, const QRect &area)
{
    // One pass with a running winner instead of a search through the finished counts. Pixels A B B
    // A give A the lead at 1, B takes it at 2, and the second A only draws level, so B stays: in a
    // tie the colour that reached the count first wins.
    QHash<QRgb, int> counts;
    // Clipping to the picture keeps every pixel read in range. An area with nothing inside the
    // picture leaves the loops unrun, and the result is then opaque black.
    const QRect inside = area.intersected(image.rect());
    QRgb best = 0;
    int bestCount = -1;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            // Alpha is forced to opaque so that pixels differing only in alpha count as one
            // colour.
            const QRgb pixel = image.pixel(x, y) | 0xFF000000u;
            const int n = ++counts[pixel];
            if (n > bestCount) {
                best = pixel;
                bestCount = n;
            }
        }
    }
    return QColor::fromRgb(best);
}

// Reaches the item delegate's own style option: the colours a list row is
// painted with.
struct DelegateOpener : QStyledItemDelegate
{
    using QStyledItemDelegate::initStyleOption;
};

// One measurement: a label for the failure message, the ink, and the colour behind it. shownTexts
// fills these in, lookProblems turns them into contrast ratios, and lookOf turns them into lines
// to compare.
struct TextCheck
{
    QString what;
    QColor text;
    QColor back;
};

// A sibling stacked above that hides the widget completely (the waiting
// text behind the page, say).
bool covered(const QWidget *w)
{
    const QWidget *parent = w->parentWidget();
    if (!parent)
        return false;
    // Qt keeps sibling widgets in stacking order, the last on top, so only the entries after the
    // widget itself can lie above it.
    const QObjectList &stack = parent->children();
    for (qsizetype i = stack.indexOf(const_cast<QWidget *>(w)) + 1; i < stack.size(); ++i) {
        const auto *above = qobject_cast<const QWidget *>(stack[i]);
        // A sibling counts only if it is shown, takes mouse events, fills its own background or is
        // a scroll area, and encloses the whole geometry. Partial overlap leaves the widget in the
        // check. Both geometries are relative to the same parent, so they compare directly.
        if (above && above->isVisible() && !above->testAttribute(Qt::WA_TransparentForMouseEvents)
            && (above->autoFillBackground() || above->inherits("QAbstractScrollArea"))
            && above->geometry().contains(w->geometry()))
            return true;
    }
    return false;
}

// Every text the window shows, with the colour it is painted in and the
// colour behind it on the window's picture. Disabled controls are left out:
// their dimmed text is the theme's sign that they cannot be used.
QList<TextCheck> shownTexts(QWidget *window, const QImage &shot)
{
    // Walks the window and its descendants and picks the ink by widget type, since each type
    // paints its text with another palette role or with colours of its own. The window must
    // already be shown and grabbed, as the colours behind most texts are read from the picture.
    QList<TextCheck> checks;
    // On a scaled display the picture has more pixels than the window has logical units, so
    // rectangles are scaled before sampling. At ratio 2 a label at (10, 5) sized 100 by 20 is
    // sampled at (20, 10), 200 by 40.
    const qreal ratio = shot.devicePixelRatio();
    const auto area = [&](const QWidget *w, QRect local = {}) {
        // A null rectangle, the default, stands for the whole widget.
        if (local.isNull())
            local = w->rect();
        const QRect r(w->mapTo(window, local.topLeft()), local.size());
        return QRect((r.topLeft() * ratio), (r.size() * ratio));
    };
    const auto add = [&](const QWidget *w, const QString &name, QPalette::ColorRole role, QRect local = {}) {
        // The ink comes from the palette, not the picture: smoothed glyph edges blend into the
        // background, so no single pixel colour can be relied on as the text colour. The
        // background is the majority colour, which works as long as the glyphs cover less than
        // half of the area.
        checks.append({name, w->palette().color(QPalette::Active, role), mostCommon(shot, area(w, local))});
    };
    QList<QWidget *> widgets = window->findChildren<QWidget *>();
    // findChildren returns descendants only, so the window itself has to be added to the list.
    widgets.prepend(window);
    for (QWidget *w : widgets) {
        // The isWindow comparison lets through the window under test and rejects any other
        // top-level window it owns, such as a dialog, because that one is not part of this
        // picture.
        if (!w->isVisibleTo(window) || !w->isEnabled() || w->isWindow() != (w == window) || covered(w))
            continue;
        // Widgets without an object name are reported by their class name, so a failure message
        // still points somewhere.
        const QString name = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                                       : w->objectName();
        if (auto *label = qobject_cast<QLabel *>(w)) {
            if (!label->text().trimmed().isEmpty())
                add(w, name + " \"" + label->text() + '"', label->foregroundRole());
        } else if (qobject_cast<QPushButton *>(w)) {
            // A shaded face with a focus frame: its palette says what it
            // paints with better than its pixels.
            checks.append({name, w->palette().color(QPalette::Active, QPalette::ButtonText),
                           w->palette().color(QPalette::Active, QPalette::Button)});
        } else if (auto *button = qobject_cast<QAbstractButton *>(w)) {
            // Push buttons are abstract buttons too and were taken by the branch above, so only
            // the other kinds, such as radio buttons, arrive here. The order of these two branches
            // matters.
            if (!button->text().isEmpty())
                add(w, name + " \"" + button->text() + '"', button->foregroundRole());
        } else if (auto *group = qobject_cast<QGroupBox *>(w)) {
            // Only the strip at the top, one text line high, is sampled. Over the whole box the
            // controls inside it could outvote the colour behind the title.
            add(w, name + " title", QPalette::WindowText, QRect(0, 0, w->width(), w->fontMetrics().height()));
        } else if (auto *edit = qobject_cast<QLineEdit *>(w)) {
            if (!edit->text().isEmpty())
                add(w, name + " \"" + edit->text() + '"', QPalette::Text);
        } else if (qobject_cast<QMenuBar *>(w)) {
            add(w, name, QPalette::ButtonText);
        } else if (auto *header = qobject_cast<QHeaderView *>(w)) {
            add(w, name, QPalette::ButtonText);
        } else if (auto *browser = qobject_cast<QTextBrowser *>(w)) {
            // One background is taken for the entire page, from the viewport rather than the
            // browser widget, so that frame and scroll bars do not count.
            const QColor back = mostCommon(shot, area(browser->viewport()));
            const QColor plain = browser->palette().color(QPalette::Active, QPalette::Text);
            // Each distinct ink is checked once per page, under the first 30 characters of the
            // first fragment that uses it. Since the background is shared, further fragments in
            // the same ink would only repeat the result.
            QSet<QRgb> seen;
            for (QTextBlock b = browser->document()->begin(); b.isValid(); b = b.next()) {
                for (auto it = b.begin(); !it.atEnd(); ++it) {
                    const QTextCharFormat f = it.fragment().charFormat();
                    // A fragment without a foreground brush carries no colour of its own and is
                    // painted in the palette's text colour. Reading the colour of such a brush
                    // would give a value that is never painted.
                    const QColor ink = f.foreground().style() == Qt::NoBrush ? plain : f.foreground().color();
                    // A fragment of blanks shows no ink. It is also kept out of the seen set, so
                    // that it cannot hide a later visible fragment of the same colour.
                    if (!seen.contains(ink.rgb()) && !it.fragment().text().trimmed().isEmpty()) {
                        seen.insert(ink.rgb());
                        checks.append({name + " \"" + it.fragment().text().left(30) + '"', ink, back});
                    }
                }
            }
        } else if (auto *tree = qobject_cast<QTreeWidget *>(w)) {
            // Item rectangles are relative to the viewport, so the viewport is grabbed on its own
            // and the cells are looked up in that picture instead of the window's.
            const QImage cells = tree->viewport()->grab().toImage();
            // A std::function is used because the lambda calls itself to go down through the child
            // items.
            std::function<void(QTreeWidgetItem *)> visit = [&](QTreeWidgetItem *item) {
                const QRect rect = tree->visualItemRect(item);
                // An item inside a collapsed branch has an empty rectangle, so its columns are
                // skipped, while its children are still visited.
                for (int column = 0; column < tree->columnCount() && !rect.isEmpty(); ++column) {
                    if (item->text(column).trimmed().isEmpty())
                        continue;
                    const QBrush brush = item->foreground(column);
                    const QColor ink = brush.style() == Qt::NoBrush
                                           ? tree->palette().color(QPalette::Active, QPalette::Text)
                                           : brush.color();
                    // The item's rectangle gives only the vertical extent here. Left edge and
                    // width come from the header, so each cell is sampled at the place its column
                    // has now.
                    const int left = tree->header()->sectionViewportPosition(column);
                    const QRect cell(left, rect.top(), tree->header()->sectionSize(column), rect.height());
                    checks.append({name + " \"" + item->text(column) + '"', ink, mostCommon(cells, cell)});
                }
                for (int i = 0; i < item->childCount(); ++i)
                    visit(item->child(i));
            };
            for (int i = 0; i < tree->topLevelItemCount(); ++i)
                visit(tree->topLevelItem(i));
        } else if (auto *view = qobject_cast<OrganizationView *>(w)) {
            // The using declaration names the base class member, so this pointer has the type of a
            // QStyledItemDelegate member. It can therefore be called on the view's delegate
            // without pretending that it is a DelegateOpener, and since the function is virtual,
            // an override in the real delegate runs.
            const auto open = &DelegateOpener::initStyleOption;
            auto *delegate = static_cast<QStyledItemDelegate *>(view->itemDelegate());
            const QImage cells = view->viewport()->grab().toImage();
            for (int row = 0; row < view->model()->rowCount(); ++row) {
                const QModelIndex index = view->model()->index(row, 0);
                const QRect cell = view->visualRect(index);
                // Rows scrolled out of the viewport are not in the picture and have no background
                // to measure.
                if (!view->viewport()->rect().intersects(cell))
                    continue;
                QStyleOptionViewItem option;
                option.initFrom(view->viewport());
                // The delegate starts from the view's own palette and may change the option's copy
                // for this row. The ink is read from that copy afterwards, so a colour set per row
                // is seen.
                option.palette = view->palette();
                (delegate->*open)(&option, index);
                // A selected row is painted with the highlight behind it, so its ink must come
                // from the matching role.
                const bool selected = view->selectionModel()->isRowSelected(row, QModelIndex());
                const QColor ink = option.palette.color(QPalette::Active,
                                                        selected ? QPalette::HighlightedText : QPalette::Text);
                checks.append({QStringLiteral("%1 row %2").arg(name).arg(row), ink,
                               mostCommon(cells, QRect(cell.left(), cell.top(), cell.width(), cell.height()))});
            }
        }
    }
    return checks;
}

// What is wrong with the look of a shown window: a fixed font instead of the
// desktop's, a caption cut off, a text that does not stand out.
QStringList lookProblems(QWidget *window, const QImage &shot)
{
    // The desktop's font, not a fixed one, and no caption cut off by it.
    const QString desktopFamily = QFontInfo(QApplication::font()).family();
    // Collects the font and size faults first. They are put ahead of the contrast faults in the
    // result, and an empty result means the window passes.
    QStringList cut;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(window))
            continue;
        // Stays 0 for widgets that are not captions, and 0 never exceeds a width, so these pass
        // the size test. Labels with word wrap are left out because they can break the text
        // instead of cutting it.
        int needed = 0;
        if (auto *label = qobject_cast<QLabel *>(w); label && !label->wordWrap() && !label->text().trimmed().isEmpty())
            needed = label->sizeHint().width();
        else if (auto *button = qobject_cast<QAbstractButton *>(w); button && !button->text().isEmpty())
            needed = button->sizeHint().width();
        if (needed > w->width())
            cut << QStringLiteral("%1 needs %2 pixels, has %3").arg(w->objectName()).arg(needed).arg(w->width());
        // Families are compared as QFontInfo resolves them, so a requested font that the system
        // replaces by the desktop's own is no fault. This covers every visible widget, with or
        // without text.
        if (QFontInfo(w->font()).family() != desktopFamily)
            cut << QStringLiteral("%1 in %2, not the desktop's font").arg(w->objectName(), w->font().family());
    }
    const QList<TextCheck> checks = shownTexts(window, shot);
    // Without this an empty or hidden window would pass, as there would be nothing to measure.
    if (checks.isEmpty())
        cut << QStringLiteral("no text found");
    QStringList problems = cut;
    for (const TextCheck &check : checks) {
        const double ratio = Contrast::Ratio(rgb(check.text), rgb(check.back));
        if (ratio < Contrast::MinimumTextRatio)
            problems << QStringLiteral("%1: %2 on %3, %4:1")
                              .arg(check.what, check.text.name(), check.back.name())
                              .arg(ratio, 0, 'f', 2);
    }
    return problems;
}

// The look of a window in words: each text with its colours, each control's
// font. Two windows that look the same give the same list.
QStringList lookOf(QWidget *window, const QImage &shot)
{
    QStringList look;
    for (const TextCheck &check : shownTexts(window, shot))
        look << QStringLiteral("%1: %2 on %3").arg(check.what, check.text.name(), check.back.name());
    for (QWidget *w : window->findChildren<QWidget *>()) {
        // Unnamed widgets are left out of the font lines, since nothing would tell one from
        // another in the comparison.
        if (!w->isVisibleTo(window) || w->objectName().isEmpty())
            continue;
        const QFontInfo font(w->font());
        look << QStringLiteral("%1 font: %2 %3 pt, weight %4")
                    .arg(w->objectName(), font.family())
                    .arg(font.pointSizeF())
                    .arg(font.weight());
    }
    // Sorting makes the list independent of the order in which the widgets were created or
    // stacked.
    look.sort();
    return look;
}

} // namespace

// Every window that shows text, in a light and in a dark theme: each text
// must stand out from what lies behind it by the accessibility guidelines'
// ratio. The pictures go to the test's temporary folder (or to
// ALVORA_SCREENSHOT_DIR, to look at).
class TestTheme final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void textsReadable_data();
    void textsReadable();
    void followsDesktopSwitch_data();
    void followsDesktopSwitch();

private:
    QString picturePath(const QString &name) const;
    // Returns null when a file the scene needs cannot be read or written. Only the payment window
    // uses the options, and the callers declare them before the window so that they outlive it.
    std::unique_ptr<QWidget> openScene(const QString &scene, PaymentOptions &options) const;
    // Optional, so that the sandbox is set up in initTestCase and torn down in cleanupTestCase,
    // not with the test object itself.
    std::optional<TestSandbox> m_sandbox;
    QPalette m_original;
    QFont m_originalFont;
};

void TestTheme::initTestCase()
{
    m_sandbox.emplace();
    QVERIFY(m_sandbox->isValid());
    // Saved before any row changes them. cleanup puts both back, and followsDesktopSwitch builds
    // its larger font from the saved one.
    m_original = QApplication::palette();
    m_originalFont = QApplication::font();
}

void TestTheme::cleanupTestCase()
{
    m_sandbox.reset();
}

void TestTheme::cleanup()
{
    // Qt Test runs this after every data row, also after one that failed halfway, so a dark
    // palette or a serif font cannot leak into the next row.
    QApplication::setPalette(m_original);
    QApplication::setFont(m_originalFont);
}

QString TestTheme::picturePath(const QString &name) const
{
    const QString chosen = qEnvironmentVariable("ALVORA_SCREENSHOT_DIR");
    return QDir(chosen.isEmpty() ? m_sandbox->path() : chosen).filePath(name);
}

// The window of a scene, as a test opens it (not shown yet).
std::unique_ptr<QWidget> TestTheme::openScene(const QString &scene, PaymentOptions &options) const
{
    std::unique_ptr<QWidget> window;
    if (scene == QLatin1String("main") || scene == QLatin1String("session")) {
        auto main = std::make_unique<MainWindow>(m_sandbox->settings());
        MainWindowControls c(*main);
        const auto bytes = TextFile::readBytes(QStringLiteral(ALVORA_SOURCE_DIR "/Resources/sharedb.dat"));
        if (!bytes)
            return {};
        auto store = std::make_unique<RowStore>();
        ParseCatalogue(*bytes, *store);
        // The store is parsed in full before the model takes it over, and after the move it must
        // not be used here any more.
        main->organizations()->reset(std::move(store));
        main->setWindowTitle(QStringLiteral("Alvora"));
        main->applyLoadColours();
        if (scene == QLatin1String("session")) {
            // A budget typed, a gift that used it up, a waiting notice, the
            // year-to-date light on: the colours the session names.
            for (QWidget *control : c.background->findChildren<QWidget *>())
                control->setEnabled(true);
            c.Text1[0]->setText(QStringLiteral("1,000.00"));
            c.Text1[1]->setText(QStringLiteral("0.00"));
            c.Text1[2]->setText(QStringLiteral("25"));
            c.Label8->setText(QStringLiteral("975.00"));
            c.Label8->show();
            Colours::setBackground(c.Text1[0], Colours::fromOle(0x00E0E0E0));
            Colours::setBackground(c.Text1[1], Colours::fromOle(0x80000013));
            Colours::setForeground(c.Text1[1], Colours::fromOle(0x000000FF));
            c.Shape5->setFillColour(Colours::system(Colours::Light3D));
            // Takes the shape's fill as the background of the label, so the fill has to be set
            // first. The same holds for the two other shape and label pairs in this function.
            Colours::setForeground(c.Label12, Colours::system(Colours::DarkShadow3D), c.Shape5->fillColour());
            c.Shape2->setFillColour(Colours::fromOle(0x0000FF00));
            Colours::setForeground(c.iLbl, Colours::fromOle(0), c.Shape2->fillColour());
            // Row 2 is the third row. Selecting it puts a highlighted row in the picture next to
            // the plain ones.
            c.ListView1->selectRow(2);
        } else {
            // The grey year-to-date "i" before any totals.
            c.Shape2->setFillColour(Colours::fromOle(0x00E0E0E0));
            Colours::setForeground(c.iLbl, Colours::fromOle(0x80000010), c.Shape2->fillColour());
        }
        window = std::move(main);
    } else if (scene == QLatin1String("help")) {
        auto info = std::make_unique<InfoWindow>();
        ShowLocalPage(*info, QStringLiteral(ALVORA_SOURCE_DIR "/Resources/help.html"), QStringLiteral("Fees"));
        window = std::move(info);
    } else if (scene == QLatin1String("own page colour")) {
        // A page that fixes its background, as a translated page may.
        const QString page = QDir(m_sandbox->path()).filePath(QStringLiteral("fixed.html"));
        if (!TextFile::writeAtomically(page, QByteArrayLiteral(
            "<HTML><BODY BGCOLOR=\"#FFFFF0\"><H2>Translated</H2><P>Plain text of the page and "
            "<A HREF=\"#there\">a link</A>.</P><A NAME=\"there\"></A><P>The end.</P></BODY></HTML>")))
            return {};
        auto info = std::make_unique<InfoWindow>();
        ShowLocalPage(*info, page);
        window = std::move(info);
    } else if (scene == QLatin1String("statement")) {
        // A year with a damaged line: its warning colour.
        auto statement = std::make_unique<GivingStatementWindow>();
        statement->loadHistory(QStringLiteral(ALVORA_TEST_DATA "/statement/history.dat"));
        statement->selectYear(2026);
        // The selection's colours are the theme's own pair, not the window's.
        statement->tvwStatement->setCurrentItem(nullptr);
        // shownTexts pairs an item's own ink with the pixels of its cell, so a highlighted row
        // would have its normal ink measured against the highlight colour.
        statement->tvwStatement->clearSelection();
        window = std::move(statement);
    } else if (scene == QLatin1String("splash")) {
        window = std::make_unique<SplashWindow>();
    } else {
        // Every scene name not matched above ends here, "payment" among them, so a misspelt name
        // opens the payment window rather than failing.
        window = std::make_unique<PayOptWindow>(options, m_sandbox->dataPaths());
    }
    return window;
}

void TestTheme::textsReadable_data()
{
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QString>("scene");
    QTest::addColumn<QString>("desktopFont");   // empty: the platform's own

    // Two themes with seven scenes each give 14 rows, and the serif rows below bring the total to
    // 17. The values must follow the order of the columns above.
    for (const bool dark : {false, true}) {
        const char *theme = dark ? "dark" : "light";
        for (const char *scene : {"main", "session", "help", "own page colour", "splash", "payment", "statement"})
            QTest::addRow("%s %s", theme, scene) << dark << QString::fromLatin1(scene) << QString();
    }
    // A desktop font of another face: a window with a fixed font shows it.
    QTest::newRow("serif desktop main") << false << "main" << "DejaVu Serif";
    QTest::newRow("serif desktop session") << false << "session" << "DejaVu Serif";
    QTest::newRow("serif desktop payment") << false << "payment" << "DejaVu Serif";
}

void TestTheme::textsReadable()
{
    QFETCH(bool, dark);
    QFETCH(QString, scene);
    QFETCH(QString, desktopFont);

    // Palette and font are set before the window exists, so this test covers a window opened in
    // the theme. The switch while it is open is left to followsDesktopSwitch.
    QApplication::setPalette(dark ? darkPalette() : QApplication::style()->standardPalette());
    if (!desktopFont.isEmpty()) {
        // Only the face changes, the point size is kept, so a cut-off caption here comes from the
        // other face's widths.
        QApplication::setFont(QFont(desktopFont, QApplication::font().pointSize()));
    }

    PaymentOptions options;
    std::unique_ptr<QWidget> window = openScene(scene, options);
    QVERIFY(window);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QTest::qWait(20);

    const QPixmap shot = window->grab();
    QVERIFY(!shot.isNull());
    // Gives names such as dark-own-page-colour.png. The suffix keeps the serif rows apart:
    // light-main-font.png does not overwrite light-main.png. The scene is copied because replace
    // changes the string in place.
    const QString name = QStringLiteral("%1-%2%3.png")
                             .arg(dark ? "dark" : "light", QString(scene).replace(QLatin1Char(' '), QLatin1Char('-')),
                                  desktopFont.isEmpty() ? "" : "-font");
    // The picture is saved before the look is judged, so it is there to look at when the row
    // fails.
    QVERIFY2(shot.save(picturePath(name)), qPrintable(picturePath(name)));

    const QStringList problems = lookProblems(window.get(), shot.toImage());
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1String("\n"))));
}

// A theme or text size switch while a window is open: the window shows the
// new look at once, readable, and just as if it had been opened in it.
void TestTheme::followsDesktopSwitch_data()
{
    QTest::addColumn<QString>("scene");
    QTest::addColumn<bool>("startDark");
    QTest::addColumn<bool>("endDark");
    QTest::addColumn<qreal>("endPoints");   // 0: the font stays

    for (const char *scene : {"main", "session", "help", "own page colour", "statement"}) {
        QTest::addRow("%s light to dark", scene) << QString::fromLatin1(scene) << false << true << 0.0;
        QTest::addRow("%s dark to light", scene) << QString::fromLatin1(scene) << true << false << 0.0;
    }
    for (const char *scene : {"main", "session", "help", "statement"})
        QTest::addRow("%s at 12 pt", scene) << QString::fromLatin1(scene) << false << false << 12.0;
    // The only row that changes palette and text size in one step.
    QTest::newRow("session dark at 11 pt") << "session" << false << true << 11.0;
}

void TestTheme::followsDesktopSwitch()
{
    QFETCH(QString, scene);
    QFETCH(bool, startDark);
    QFETCH(bool, endDark);
    QFETCH(qreal, endPoints);

    const QPalette light = QApplication::style()->standardPalette();
    // The font starts from the one saved in initTestCase, so family and weight stay and only the
    // size differs. With endPoints at 0 the application font is not touched.
    const auto switchDesktop = [&] {
        QApplication::setPalette(endDark ? darkPalette() : light);
        if (endPoints > 0) {
            QFont font = m_originalFont;
            font.setPointSizeF(endPoints);
            QApplication::setFont(font);
        }
    };
    QApplication::setPalette(startDark ? darkPalette() : light);
    PaymentOptions options;
    std::unique_ptr<QWidget> window = openScene(scene, options);
    QVERIFY(window);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QTest::qWait(20);

    // The window is already on screen, so it has to pick up the change from Qt's palette and font
    // change events. The short wait lets those and the repaint run before the picture is taken.
    switchDesktop();
    QTest::qWait(20);
    const QImage shot = window->grab().toImage();
    const QString name = QStringLiteral("switched-%1.png")
                             .arg(QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-')));
    QVERIFY(shot.save(picturePath(name)));
    const QStringList problems = lookProblems(window.get(), shot);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1String("\n"))));

    // A second window is opened after the switch, with options of its own, as the reference for
    // the look the first one should have reached.
    PaymentOptions freshOptions;
    std::unique_ptr<QWidget> fresh = openScene(scene, freshOptions);
    QVERIFY(fresh);
    // Both windows need the same size, because the size decides which list rows are in view and so
    // which lines lookOf returns.
    fresh->resize(window->size());
    fresh->show();
    QVERIFY(QTest::qWaitForWindowExposed(fresh.get()));
    QTest::qWait(20);
    const QStringList switched = lookOf(window.get(), shot);
    const QStringList opened = lookOf(fresh.get(), fresh->grab().toImage());
    QStringList differences;
    // Compared in both directions, so that a colour left over from the old theme and one missing
    // from the new are both named. A stale label colour gives two entries, one on each side.
    for (const QString &line : switched) {
        if (!opened.contains(line))
            differences << QStringLiteral("switched only: ") + line;
    }
    for (const QString &line : opened) {
        if (!switched.contains(line))
            differences << QStringLiteral("opened only: ") + line;
    }
    QVERIFY2(differences.isEmpty(), qPrintable(differences.join(QLatin1String("\n"))));
}

// The class is declared in a source file, so its moc output has to be included here for the
// Q_OBJECT code to be built.
QTEST_MAIN(TestTheme)
#include "tst_theme.moc"
