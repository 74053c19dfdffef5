// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "server/gui/infowindow.h"
#include "core/gui/placement.h"

#include "core/config.h"
#include "core/gui/desktoplook.h"
#include "core/gui/hoverlabel.h"
#include "core/textfile.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QScrollBar>
#include <QShortcut>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextFrame>
#include <QTimer>
#include <QWheelEvent>

namespace {

constexpr int PanelMargin = 10;

bool isWebScheme(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty();
}

// Only the part after the last dot counts, in upper or lower case: "Help.HTM" gives true,
// "page.html.txt" gives false and is shown as plain text.
bool isHtmlFile(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == QLatin1String("html") || suffix == QLatin1String("htm");
}

// Both texts go in through one arg() call, so a "%1" that is part of an address in the body stays
// as it is. Nothing is escaped here; callers escape what they put into the body.
QString page(const QString &heading, const QString &body)
{
    // No page colour of its own: the notice takes the theme's.
    return QStringLiteral("<HTML><BODY><H3>%1</H3>%2</BODY></HTML>").arg(heading, body);
}

} // namespace

InfoWindow::InfoWindow(QWidget *parent)
    : QDialog(parent, Qt::Window)
{
    setObjectName(QStringLiteral("frmInfo"));
    // The window is still hidden, so Qt holds the resize event back until the first show.
    // Otherwise placeControls() would run before the controls below exist.
    resize(640, 520);

    // Creation order is the stacking order: the waiting text lies behind the
    // panel, the browser above both, the link on top.
    Label2 = new QLabel(tr("Retrieving Information. Please wait..."), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setTextFormat(Qt::PlainText);
    Label2->setAlignment(Qt::AlignCenter);

    Picture1 = new QFrame(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setFrameShape(QFrame::StyledPanel);
    Picture1->setAutoFillBackground(true);
    Picture1->setBackgroundRole(QPalette::Base);
    Picture1->installEventFilter(this);

    Label1 = new QLabel(Picture1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label1->setTextFormat(Qt::PlainText);
    Label1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    Label1->installEventFilter(this);

    VScroll1 = new QScrollBar(Qt::Vertical, Picture1);
    VScroll1->setObjectName(QStringLiteral("VScroll1"));
    VScroll1->setAccessibleName(tr("Scroll the information text"));
    connect(VScroll1, &QScrollBar::valueChanged, this, [this] { placeLabel1(); });

    wb1 = new QTextBrowser(this);
    wb1->setObjectName(QStringLiteral("wb1"));
    // The browser must not follow links by itself: a click only emits anchorClicked, and
    // linkClicked() decides where it goes.
    wb1->setOpenLinks(false);
    wb1->setOpenExternalLinks(false);
    wb1->setAccessibleName(tr("Page"));
    wb1->document()->setDocumentMargin(12);
    connect(wb1, &QTextBrowser::anchorClicked, this, &InfoWindow::linkClicked);

    Label3 = new HoverLabel(tr("TRANSLATE"), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setActsAsButton(true);
    Label3->setFocusPolicy(Qt::StrongFocus);
    Label3->setCursor(Qt::PointingHandCursor);
    QFont linkFont = Label3->font();
    linkFont.setUnderline(true);
    Label3->setFont(linkFont);
    Label3->setForegroundRole(QPalette::Link);
    colourTranslateLink();
    connect(Label3, &HoverLabel::clicked, this, [this] {
        // Set before the signal, so that a listener reading translateTag() already finds "Yes".
        m_translateTag = QStringLiteral("Yes");
        emit translateRequested();
    });

    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);

    resetToDesignState();
    DesktopLook::whenDesktopChanges(this, [this] { followDesktop(); });
}

void InfoWindow::colourTranslateLink()
{
    // From the window's palette, not the label's: the label's own link
    // colour is the shade worked out for the previous theme.
    QPalette link = palette();
    link.setColor(QPalette::Link, DesktopLook::readable(link.color(QPalette::Link), link.color(QPalette::Window)));
    Label3->setPalette(link);
}

void InfoWindow::followDesktop()
{
    colourTranslateLink();
    // The link and the panel text take the room the new font needs.
    placeControls();
    if (!m_pageHtml.isEmpty()) {
        // Read again, at the same place, so its links take the new theme's colour.
        const int at = wb1->verticalScrollBar()->value();
        // setHtml() goes back to the top, which is why the scroll position is read before and
        // restored after. The colours are worked out once at the end, for plain text as well.
        wb1->setHtml(m_pageHtml);
        wb1->verticalScrollBar()->setValue(at);
    }
    followPageColours();
}

InfoWindow::~InfoWindow() = default;

void InfoWindow::setOwner(QWidget *owner)
{
    m_owner = owner;
    // Not modal: help pages leave the main window usable.
    TieToOwner(this, owner);
}

// Runs at the end of the constructor and from closeEvent(), so the controls must exist. With the
// address emptied, linkClicked() ignores links that are not web addresses until a new page is
// loaded.
void InfoWindow::resetToDesignState()
{
    // As if the window were made anew: a later page that keeps the caption
    // must not show the one of the page before.
    setWindowTitle(ProductName());
    wb1->hide();
    wb1->clear();
    followPageColours();
    Label3->hide();
    m_translateTag.clear();
    Label1->clear();
    VScroll1->setValue(0);
    Picture1->show();
    m_address.clear();
    m_anchor.clear();
    m_found = false;
}

// The order matters: the panel gets its size first because the scroll bar is placed inside its
// contents, and the scroll bar comes before placeLabel1(), which subtracts its width from the
// text's.
void InfoWindow::placeControls()
{
    const QRect area = rect();
    Label2->setGeometry(area);
    Picture1->setGeometry(area);
    wb1->setGeometry(area);
    const QSize link = Label3->sizeHint();
    const int scrollWidth = VScroll1->sizeHint().width();
    // Leaves the right edge free for the browser's scroll bar. In a window 640 wide, with a bar of
    // 16 and a link of 80, the link starts at 532 and ends 12 pixels before the bar.
    Label3->setGeometry(area.width() - scrollWidth - link.width() - 12, 4, link.width(), link.height());
    VScroll1->setGeometry(Picture1->contentsRect().right() - scrollWidth + 1, Picture1->contentsRect().top(),
                          scrollWidth, Picture1->contentsRect().height());
    placeLabel1();
}

// Wraps the text to the room beside the scroll bar: 600 inside, a bar of 16 and two margins of 10
// leave 564. The height is at least one text line, so an empty label still has a size. A new range
// may cut the bar's value and call this method again through valueChanged, so the value is read
// only after the range is set.
void InfoWindow::placeLabel1()
{
    const QRect inner = Picture1->contentsRect();
    const int width = qMax(10, inner.width() - VScroll1->width() - 2 * PanelMargin);
    const int height = qMax(Label1->heightForWidth(width), Label1->fontMetrics().height());
    // The bar's range is the text's height; moving it to v puts the top of
    // the text at -v.
    VScroll1->setRange(0, height);
    VScroll1->setPageStep(qMax(1, inner.height()));
    VScroll1->setSingleStep(Label1->fontMetrics().height());
    Label1->setGeometry(inner.left() + PanelMargin, inner.top() + PanelMargin - VScroll1->value(), width, height);
}

void InfoWindow::setPanelText(const QString &text)
{
    Label1->setText(text);
    VScroll1->setValue(0);
    // Needed even after setValue(0): a bar already at 0 emits no valueChanged, and the new text
    // would keep the old text's height.
    placeLabel1();
}

void InfoWindow::setPanelVisible(bool visible)
{
    Picture1->setVisible(visible);
}

void InfoWindow::setBrowserVisible(bool visible)
{
    wb1->setVisible(visible);
    if (visible)
        Label3->raise();
}

// A local file gives true even when it cannot be read, since showLocalPage() then shows an error
// page in its place. The fragment is passed on decoded: "Tax%20Info" becomes "Tax Info".
bool InfoWindow::navigate(const QUrl &address)
{
    if (address.isLocalFile()) {
        showLocalPage(address.toLocalFile(), address.fragment(QUrl::FullyDecoded));
        return true;
    }
    if (openWebAddress(address))
        return true;
    showExternalNotice(address, true);
    return false;
}

// The address and anchor are stored before the file is read, so after a failure currentAddress()
// still names the file that was asked for, while currentPageFound() is false. A folder counts as
// not found.
void InfoWindow::showLocalPage(const QString &filePath, const QString &anchor)
{
    const QString absolute = QFileInfo(filePath).absoluteFilePath();
    m_address = QUrl::fromLocalFile(absolute);
    m_anchor = anchor;
    const std::optional<QByteArray> bytes = QFileInfo(absolute).isFile() ? TextFile::readBytes(absolute) : std::nullopt;
    m_found = bytes.has_value();
    if (!m_found) {
        showErrorPage(absolute);
        return;
    }
    // Relative links and pictures of the page resolve against its folder.
    wb1->setSearchPaths({QFileInfo(absolute).absolutePath()});
    // The slash at the end makes the folder itself the base: "pic.png" against "/help/pages/"
    // gives "/help/pages/pic.png", but without the slash it would give "/help/pic.png".
    wb1->document()->setBaseUrl(QUrl::fromLocalFile(QFileInfo(absolute).absolutePath() + QLatin1Char('/')));
    if (isHtmlFile(absolute))
        setPage(TextFile::decode(*bytes));
    else
        // The history, the one file shown here, holds UTF-8 and older Latin-1 lines.
    showPlainText(TextFile::decodeUtf8OrLatin1(*bytes));
    jumpToAnchor();
    // Once the window has its final size the anchor's place is known.
    QTimer::singleShot(0, this, [this] { jumpToAnchor(); });
}

// Ignores the suffix, unlike showLocalPage(): an HTML file given here shows its tags as text.
void InfoWindow::showPlainTextFile(const QString &path)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    m_address = QUrl::fromLocalFile(absolute);
    m_anchor.clear();
    const std::optional<QByteArray> bytes = QFileInfo(absolute).isFile() ? TextFile::readBytes(absolute) : std::nullopt;
    m_found = bytes.has_value();
    if (!m_found) {
        showErrorPage(absolute);
        return;
    }
    // The history, the one file shown here, holds UTF-8 and older Latin-1 lines.
    showPlainText(TextFile::decodeUtf8OrLatin1(*bytes));
    wb1->verticalScrollBar()->setValue(0);
}

void InfoWindow::showPlainText(const QString &text)
{
    // Otherwise followDesktop() would replace this text with the previous HTML page at the next
    // theme change.
    m_pageHtml.clear();
    wb1->setCurrentCharFormat(QTextCharFormat());
    wb1->setPlainText(text);
    followPageColours();
}

bool InfoWindow::openWebAddress(const QUrl &address)
{
    if (!isWebScheme(address))
        return false;
    m_address = address;
    m_anchor.clear();
    m_found = true;
    const bool opened = QDesktopServices::openUrl(address);
    showExternalNotice(address, false);
    if (!opened) {
        wb1->append(tr("<P><B>No web browser could be started.</B> Copy the address above into your "
                       "web browser.</P>"));
    }
    // True even if no browser started. The result only says that the scheme was accepted, so
    // OpenWebAddress() keeps this notice and does not put the refusal in its place.
    return true;
}

void InfoWindow::refuseAddress(const QUrl &address)
{
    showExternalNotice(address, true);
}

void InfoWindow::showExternalNotice(const QUrl &address, bool refused)
{
    // The readable form, without a password, for display only. The link in the notice uses the
    // encoded form, so a click opens the exact address.
    const QString shown = address.toDisplayString().toHtmlEscaped();
    wb1->setSearchPaths({});
    if (refused) {
        m_address.clear();
        m_found = false;
        setPage(page(tr("This address was not opened"),
                          tr("<P>%1 opens web pages (http and https) in your web browser and shows its "
                             "own help pages here; this address is neither:</P><P>%2</P>")
                              .arg(ProductName().toHtmlEscaped(), shown)));
        return;
    }
    setPage(page(tr("This page opens in your web browser"),
                      tr("<P>%1 does not show web pages itself. The page below was handed to your own "
                         "web browser, where you can check its real address and its security before "
                         "you type anything:</P><P><A HREF=\"%2\">%3</A></P>")
                          .arg(ProductName().toHtmlEscaped(),
                               QString::fromLatin1(address.toEncoded()).toHtmlEscaped(), shown)));
}

void InfoWindow::showErrorPage(const QString &address)
{
    wb1->setSearchPaths({});
    setPage(page(tr("The page cannot be displayed"),
                      tr("<P>The file could not be found or read:</P><P>%1</P>")
                          .arg(QDir::toNativeSeparators(address).toHtmlEscaped())));
}

// Keeps the source as it came, because followPageColours() may recolour links in the document. The
// colours come last, as they depend on the background found in the parsed page.
void InfoWindow::setPage(const QString &html)
{
    m_pageHtml = html;
    wb1->setHtml(html);
    followPageColours();
}

// Starts from the window's palette each time, which drops colours chosen for the previous page.
// Plain text follows the browser's palette, but links carry a colour in their own format and have
// to be changed one by one in the document.
void InfoWindow::followPageColours()
{
    // A page that fixes its own background (a translated or downloaded
    // page) gets text that reads on it; any other page shows in the theme's
    // colours.
    QPalette colours = palette();
    const QBrush page = wb1->document()->rootFrame()->frameFormat().background();
    if (page.style() != Qt::NoBrush && page.color().isValid()) {
        const QColor back = page.color();
        colours.setColor(QPalette::Text, DesktopLook::textOn(back));
        colours.setColor(QPalette::Link, DesktopLook::readable(colours.color(QPalette::Link), back));
        // Links come in with the theme's link colour already set on them.
        QTextCursor cursor(wb1->document());
        for (QTextBlock block = wb1->document()->begin(); block.isValid(); block = block.next()) {
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment fragment = it.fragment();
                const QTextCharFormat format = fragment.charFormat();
                if (!format.isAnchor() || format.foreground().style() == Qt::NoBrush)
                    continue;
                // Holds nothing but the foreground, so merging it leaves the link's address and
                // underline as they are.
                QTextCharFormat readable;
                readable.setForeground(DesktopLook::readable(format.foreground().color(), back));
                cursor.setPosition(fragment.position());
                // Selects the whole fragment: one at position 40 with length 6 is selected from 40
                // to 46.
                cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
                cursor.mergeCharFormat(readable);
            }
        }
    }
    wb1->setPalette(colours);
}

// Gives the first match in document order; the comparison is exact, including case.
int InfoWindow::anchorPosition(const QString &name) const
{
    for (QTextBlock block = wb1->document()->begin(); block.isValid(); block = block.next()) {
        // An empty anchor before a heading names the heading's block.
        if (block.charFormat().anchorNames().contains(name))
            return block.position();
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.isValid() && fragment.charFormat().anchorNames().contains(name))
                return fragment.position();
        }
    }
    return -1;
}

void InfoWindow::jumpToAnchor()
{
    if (m_anchor.isEmpty()) {
        wb1->verticalScrollBar()->setValue(0);
        return;
    }
    // The page may spell a blank in its anchor names as "%20".
    const QStringList forms {m_anchor, QString(m_anchor).replace(QLatin1Char(' '), QStringLiteral("%20")),
                             QUrl::fromPercentEncoding(m_anchor.toUtf8())};
    // Takes the first spelling the page knows. "Tax Info" is tried as it is and then as
    // "Tax%20Info"; an anchor given as "Tax%20Info" is also tried as "Tax Info". If none is found,
    // the view stays where it is.
    for (const QString &form : forms) {
        if (anchorPosition(form) >= 0) {
            wb1->scrollToAnchor(form);
            return;
        }
    }
}

void InfoWindow::linkClicked(const QUrl &link)
{
    if (isWebScheme(link)) {
        // Keep the local page; the web page goes to the user's browser.
        QDesktopServices::openUrl(link);
        return;
    }
    if (!m_address.isLocalFile())
        return;   // links of our own notices are all web addresses
    // From "/help/index.html" the link "gifts.html#New" leads to "/help/gifts.html" with anchor
    // "New", while "#New" alone leads back to index.html.
    const QUrl target = m_address.resolved(link);
    if (!target.isLocalFile())
        return;   // mailto:, javascript: and the like stay closed
    const QString file = target.toLocalFile();
    const QString anchor = target.fragment(QUrl::FullyDecoded);
    // A link within the page only scrolls. When m_found is false the browser holds the error page,
    // so the file is read again.
    if (QFileInfo(file) == QFileInfo(m_address.toLocalFile()) && m_found) {
        m_anchor = anchor;
        jumpToAnchor();
        return;
    }
    showLocalPage(file, anchor);
}

// The window is reset first and closed() comes last, so listeners find the page and tag already
// cleared and the owner enabled. An owner destroyed earlier reads as null and is skipped.
void InfoWindow::closeEvent(QCloseEvent *event)
{
    resetToDesignState();
    if (m_owner) {
        m_owner->setEnabled(true);
        if (QWidget *line = m_owner->findChild<QWidget *>(QStringLiteral("Line2"))) {
            line->hide();
            line->show();
        }
    }
    // Not passed on to QDialog, whose handler would call reject() and with it close() a second
    // time.
    event->accept();
    emit closed();
}

// QDialog's own version would only hide the window, and closeEvent() would not run: the owner
// would stay disabled and closed() would not be sent.
void InfoWindow::reject()
{
    close();
}

void InfoWindow::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    placeControls();
}

// A page is usually loaded before the window is shown, when the layout does not yet have its final
// width, so the controls are placed and the anchor is looked up again here. Without an anchor the
// page starts at the top.
void InfoWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    placeControls();
    if (wb1->isVisible())
        jumpToAnchor();
}

// The panel and its label do not scroll by themselves, so their wheel events drive VScroll1, whose
// valueChanged moves the text. Returning true ends the event here.
bool InfoWindow::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == Picture1 || watched == Label1) && event->type() == QEvent::Wheel) {
        const auto *wheel = static_cast<QWheelEvent *>(event);
        const int steps = wheel->angleDelta().y() / 120;
        // One notch towards the user is -120, so steps is -1 and the value grows by three text
        // lines: 45 with lines of 15 pixels. setValue() keeps the result within the range.
        VScroll1->setValue(VScroll1->value() - steps * 3 * VScroll1->singleStep());
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

namespace {

// show() does nothing for a window already on screen, so raising and activating it are what bring
// it to the front then.
void showWindow(InfoWindow &window)
{
    PlaceOverOwnerOnce(&window, window.owner());
    window.show();
    window.raise();
    window.activateWindow();
}

} // namespace

// The page is loaded before the window is shown, so that the show event finds the new anchor. The
// panel is hidden here because showLocalPage() leaves it alone.
void ShowLocalPage(InfoWindow &window, const QString &filePath, const QString &anchor)
{
    window.setPanelVisible(false);
    window.showLocalPage(filePath, anchor);
    window.setBrowserVisible(true);
    showWindow(window);
}

void ShowPlainTextFile(InfoWindow &window, const QString &path)
{
    window.setPanelVisible(false);
    window.showPlainTextFile(path);
    window.setBrowserVisible(true);
    showWindow(window);
}

// On refusal openWebAddress() has changed nothing, so refuseAddress() must fill the browser;
// otherwise the previous page would appear as if it were the answer.
bool OpenWebAddress(InfoWindow &window, const QUrl &address)
{
    window.setPanelVisible(false);
    const bool opened = window.openWebAddress(address);
    if (!opened)
        window.refuseAddress(address);
    window.setBrowserVisible(true);
    showWindow(window);
    return opened;
}

// The browser is only hidden and keeps its page and address. The text is set before the panel
// appears, scrolled to its top.
void ShowTextPanel(InfoWindow &window, const QString &text)
{
    window.setBrowserVisible(false);
    window.setPanelText(text);
    window.setPanelVisible(true);
    showWindow(window);
}
