/*
 * Shows the privacy text in a masked, draggable field and keeps a copy on disk. make() runs
 * start(), which shows the stored copy, begins a download and hooks a frame tick that downloads
 * again while the field holds the connect message. Stored and downloaded texts both pass through
 * showText, which falls back to showMessage when there is too little to read. Those two set the
 * scroll range from m_top to m_bottom, which dragging and the thumb share. show() and hide()
 * handle only the display and the drag listeners, so loading goes on whether or not the panel is
 * visible.
 */
#include "privacy/PrivacyPanel.h"

#include "privacy/ConsentService.h"
#include "privacy/PrivacyFiles.h"
#include "privacy/PrivacyHtml.h"
#include "privacy/PrivacyPolicy.h"

#include "runtime/core/Trace.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Stage.h"
#include "runtime/display/SymbolFactory.h"
#include "runtime/display/TextField.h"
#include "runtime/events/IOErrorEvent.h"
#include "runtime/events/MouseEvent.h"
#include "runtime/input/PointerInput.h"
#include "runtime/io/UrlLoader.h"
#include "runtime/io/UrlRequest.h"
#include "runtime/run/Runtime.h"
#include "runtime/text/StyleSheet.h"

#include <algorithm>
#include <stdexcept>

namespace game {

namespace {
// The panel's layout, in its own units around its centre.
constexpr double kTextTop = -340;
constexpr double kMessageHeight = 100;
constexpr double kMessageSize = 35;
constexpr double kTallField = 15000;
// Lower edge of the text area: from -340 to 400, so 740 units are visible.
constexpr double kTextEnd = 400;
// The thumb's y runs from -260 at the start of the text to -260 + 555 = 295 at its end.
constexpr double kThumbTop = -260;
constexpr double kThumbRun = 555;
} // namespace

std::shared_ptr<PrivacyPanel> PrivacyPanel::make() {
    std::shared_ptr<rt::MovieClip> art;
    // No symbol factory, no such symbol, or a symbol that is not a MovieClip leaves art null,
    // which leads to the drawn panel.
    if (rt::SymbolFactory* symbols = rt::Runtime::current()->symbols(); symbols && symbols->has("McPolicy"))
        art = std::dynamic_pointer_cast<rt::MovieClip>(symbols->create("McPolicy"));
    // Art without its text field cannot show the text: the drawn panel stands in rather than failing the start.
    if (!art || !art->getChildByNameAs<rt::TextField>("txt")) art = drawnArt();
    return make(art);
}

std::shared_ptr<PrivacyPanel> PrivacyPanel::make(std::shared_ptr<rt::MovieClip> art) {
    auto panel = rt::make<PrivacyPanel>(std::move(art));
    panel->start();
    return panel;
}

PrivacyPanel::PrivacyPanel(std::shared_ptr<rt::MovieClip> art) : m_art(std::move(art)) {
    m_txt = m_art ? m_art->getChildByNameAs<rt::TextField>("txt") : nullptr;
    if (!m_txt) throw std::invalid_argument("the privacy panel's art has no text field 'txt'");
    // Both may be null, unlike the text field: placeThumb and pressedClose check for it. The child
    // pointers own nothing; m_art keeps the display tree.
    m_thumb = m_art->getChildByName("btnScroll");
    m_close = m_art->getChildByName("btnClose");
    maskText();
}

// The text scrolls within its frame: without a mask of the art's own, one is made over the text area.
void PrivacyPanel::maskText() {
    if (m_txt->mask()) return;
    auto mask = rt::make<rt::Shape>();
    mask->graphics().beginFill(0);
    mask->graphics().drawRect(m_txt->x(), kTextTop, m_txt->width(), kTextEnd - kTextTop);
    mask->graphics().endFill();
    // The mask is a sibling of the field, not its child, so it stays put while scrolling changes
    // the field's y.
    m_txt->parent()->addChildAt(mask, m_txt->parent()->getChildIndex(m_txt));
    m_txt->setMask(mask);
}

PrivacyPanel::~PrivacyPanel() {
    // The loader's listeners are bound to this panel, so a running load must not outlast it.
    if (m_loader) m_loader->close();
}

std::string PrivacyPanel::textUrl() { return ConsentService::base() + TEXT_FILE; }

// --- the privacy text ---

void PrivacyPanel::start() {
    // Read before showText or showMessage moves the field: this is the upper scroll limit for the
    // panel's whole life.
    m_top = m_txt->y();
    std::optional<std::string> stored = PrivacyFiles::read(PrivacyFiles::POLICY_FILE);
    // An unreadable file counts as a missing one: the empty text is below MIN_TEXT_LEN and brings
    // up the message.
    showText(stored.value_or(std::string()), false);
    download();
    m_loadTicking = true;
    addEventListener(rt::Event::ENTER_FRAME, rt::Listener::of(this, &PrivacyPanel::onLoadTick));
}

void PrivacyPanel::showText(const std::string& text, bool cleanUp) {
    // A first check on the raw text, tags included: 2999 characters give the message, 3000 go on.
    // The visible text is measured again once the field holds it.
    if (PrivacyHtml::characters(text) < MIN_TEXT_LEN) {
        showMessage();
        return;
    }
    m_txt->setY(kTextTop);
    placeThumb();
    // Roomy while the text goes in; cut to the measured height once the text is accepted.
    m_txt->setHeight(kTallField);
    auto styles = rt::make<rt::StyleSheet>();
    rt::TextFormat link;
    link.bold = true;
    link.color = rt::parseColor(LINK_COLOR);
    styles->setStyle("a", link);
    m_txt->setStyleSheet(styles);
    // The stored copy was written from a field already filled with cleaned text, so only a
    // download needs cleaning.
    std::string markup = cleanUp ? PrivacyHtml::cleanUp(text) : text;
    m_txt->setHtmlText(PrivacyHtml::withSafeLinks(markup, m_txt->defaultTextFormat(), styles.get()));
    // Markup the field cannot show (nested deeper than the markup reader goes) shows next to nothing: a good copy
    // kept from before stays in the file and on the panel.
    if (PrivacyHtml::characters(m_txt->text()) < MIN_TEXT_LEN) {
        rt::trace("[PrivacyPanel] the privacy text shows too little to be kept");
        // The stored copy is tried only for a download. The nested call passes false and so cannot
        // get here with a copy again, which ends the recursion after one step.
        std::optional<std::string> kept = cleanUp ? PrivacyFiles::read(PrivacyFiles::POLICY_FILE) : std::nullopt;
        if (kept && PrivacyHtml::characters(*kept) >= MIN_TEXT_LEN)
            showText(*kept, false);
        else
            showMessage();
        return;
    }
    // A text whose markup outgrows the file format is shown but not kept (PrivacyFiles logs why).
    PrivacyFiles::write(PrivacyFiles::POLICY_FILE, m_txt->htmlText());
    m_txt->setHeight(m_txt->textHeight() + 100);
    // The y at which the field's lower edge meets the end of the text area: a text 2900 high makes
    // a field of 3000 and a bottom of 400 - 3000 = -2600.
    m_bottom = kTextEnd - m_txt->height();
    m_shownText = true;
}

void PrivacyPanel::showMessage() {
    m_txt->setHeight(kMessageHeight);
    rt::TextFormat format = m_txt->defaultTextFormat();
    format.size = kMessageSize;
    m_txt->setDefaultTextFormat(format);
    // onLoadTick compares the field with this exact text to decide whether to retry.
    m_txt->setText(TXT_PLEASE_CONNECT);
    // After a text, the message stays where that text ended.
    if (m_shownText) return;
    m_txt->setY(0);
    m_bottom = 0;
    placeThumb();
}

void PrivacyPanel::placeThumb() {
    if (!m_thumb) return;
    double range = m_bottom - m_top;
    // The share of the range already scrolled. With a top of -340 and a bottom of -2600, y = -1470
    // gives -1130 / -2260 = 0.5 and a thumb at 17.5. An empty range would divide by zero, so it
    // counts as the start.
    double ratio = range != 0 ? (m_txt->y() - m_top) / range : 0;
    m_thumb->setY(kThumbTop + kThumbRun * ratio);
}

void PrivacyPanel::download() {
    // One load at a time: a retry replaces a request that is still waiting.
    if (m_loader) m_loader->close();
    rt::UrlRequest request;
    request.url = textUrl();
    m_loader = rt::make<rt::UrlLoader>();
    m_loader->addEventListener(rt::Event::COMPLETE, rt::Listener::of(this, &PrivacyPanel::onLoaded));
    m_loader->addEventListener(rt::IOErrorEvent::IO_ERROR, rt::Listener::of(this, &PrivacyPanel::onLoadError));
    m_loader->load(request);
}

void PrivacyPanel::onLoaded(rt::Event&) {
    // Taken out before the loader is let go, as showText needs it afterwards.
    std::string text = m_loader->data();
    m_loader.reset();
    // A completed answer ends the retries even when it proves too short to show.
    disposeLoading();
    showText(text, true);
}

void PrivacyPanel::onLoadError(rt::IOErrorEvent& event) {
    // The field is left as it is; if it shows the message, the frame tick brings the next try.
    m_loader->close();
    m_loader.reset();
    rt::trace("[errorPrivacyLoad]:GET " + textUrl() + " (" + event.text + ")");
}

void PrivacyPanel::onLoadTick(rt::Event&) {
    PrivacyPolicy& policy = PrivacyPolicy::INS();
    // Once the EU check's host clip has left the frame it was recorded on, retries stop. A
    // download already running is not closed.
    if (auto host = policy.euHostClip(); host && host->currentFrame() != policy.euHostFrame()) {
        disposeLoading();
        return;
    }
    if (m_txt->text() != TXT_PLEASE_CONNECT || m_retries >= CALL_TRY_MAX) return;
    // Counts frame ticks, not seconds: from 240 the first 239 ticks return here and the 240th
    // downloads. Ticks without the message on the field do not count.
    if (--m_countdown > 0) return;
    m_countdown = CALL_TRY_EVERY_SEC;
    ++m_retries;
    download();
}

void PrivacyPanel::disposeLoading() {
    if (!m_loadTicking) return;
    m_loadTicking = false;
    removeEventListener(rt::Event::ENTER_FRAME, rt::Listener::of(this, &PrivacyPanel::onLoadTick));
}

// --- the panel on display ---

void PrivacyPanel::show(rt::DisplayObjectContainer& container) {
    rt::Stage* stage = container.stage();
    if (!stage) return;
    // Keeps a second show() from adding the listeners twice; disposeScrolling clears the flag.
    if (!m_scrolling) {
        m_scrolling = true;
        addEventListener(rt::Event::ENTER_FRAME, rt::Listener::of(this, &PrivacyPanel::onDragTick));
        m_art->addEventListener(rt::MouseEvent::MOUSE_DOWN, rt::Listener::of(this, &PrivacyPanel::onPress));
        // On the stage, so that a drag also ends when the pointer is released outside the art.
        stage->addEventListener(rt::MouseEvent::MOUSE_UP, rt::Listener::of(this, &PrivacyPanel::onRelease));
    }
    stage->addChild(m_art);
    m_art->setX(stage->stageWidth() / 2.0);
    m_art->setY(stage->stageHeight() / 2.0);
    // The layout is made for a stage 768 high: a height of 1536 gives a scale of 2. Both axes use
    // the height, which keeps the proportions.
    m_art->setScaleX(stage->stageHeight() / 768.0);
    m_art->setScaleY(stage->stageHeight() / 768.0);
}

void PrivacyPanel::hide() {
    if (!m_art->parent()) return;
    // Must come before the removal: it finds the stage through the art, and off the stage the
    // MOUSE_UP listener would stay behind.
    disposeScrolling();
    m_art->parent()->removeChild(m_art.get());
}

void PrivacyPanel::disposeScrolling() {
    if (!m_scrolling) return;
    m_scrolling = false;
    m_dragging = false;
    removeEventListener(rt::Event::ENTER_FRAME, rt::Listener::of(this, &PrivacyPanel::onDragTick));
    m_art->removeEventListener(rt::MouseEvent::MOUSE_DOWN, rt::Listener::of(this, &PrivacyPanel::onPress));
    if (rt::Stage* stage = m_art->stage())
        stage->removeEventListener(rt::MouseEvent::MOUSE_UP, rt::Listener::of(this, &PrivacyPanel::onRelease));
}

void PrivacyPanel::onPress(rt::MouseEvent& event) {
    event.stopPropagation();
    // The drag starts from the press, so the first tick moves the text only by what the pointer
    // has travelled since.
    m_lastY = event.stageY;
    if (pressedClose(event))
        hide();
    else
        m_dragging = true;
}

void PrivacyPanel::onRelease(rt::MouseEvent&) { m_dragging = false; }

void PrivacyPanel::onDragTick(rt::Event&) {
    if (!m_dragging) return;
    double y = rt::Runtime::current()->pointer().position().y;
    // A short text or the message has its bottom below the top position (0 against -340). The min
    // keeps the bounds in the order std::clamp requires, and a drag then holds the field at m_top.
    double moved = std::clamp(m_txt->y() + (y - m_lastY), std::min(m_bottom, m_top), m_top);
    m_lastY = y;
    m_txt->setY(moved);
    placeThumb();
}

bool PrivacyPanel::pressedClose(const rt::MouseEvent& event) const {
    if (!m_close) return false;
    // The press may land on something inside the button, so the walk goes up through the parents
    // until it meets the button or runs out.
    for (auto* at = dynamic_cast<rt::DisplayObject*>(event.target()); at; at = at->parent())
        if (at == m_close) return true;
    return false;
}

// A plain panel for runs without the art: a board, a text area (masked as any art's), a thumb and a close button.
std::shared_ptr<rt::MovieClip> PrivacyPanel::drawnArt() {
    auto art = rt::make<rt::MovieClip>();
    art->setTypeName("McPolicy");
    auto board = rt::make<rt::Shape>();
    board->graphics().beginFill(0xFFF4E0);
    board->graphics().drawRoundRect(-420, -370, 840, 740, 40, 40);
    art->addChild(board);
    auto txt = rt::make<rt::TextField>();
    // The constructor looks the children up by these names: txt, btnScroll and btnClose.
    txt->setName("txt");
    txt->setX(-360);
    // The same y that showText sets, so m_top and the start of a shown text agree.
    txt->setY(kTextTop);
    txt->setWidth(680);
    txt->setHeight(600);
    txt->setMultiline(true);
    txt->setWordWrap(true);
    rt::TextFormat format;
    format.font = "_sans";
    format.size = 22;
    format.color = 0x4A2C1D;
    txt->setDefaultTextFormat(format);
    art->addChild(txt);
    auto thumb = rt::make<rt::MovieClip>();
    thumb->setName("btnScroll");
    thumb->graphics().beginFill(0xFF9715);
    thumb->graphics().drawRoundRect(-10, -30, 20, 60, 20, 20);
    // No y here: start() places the thumb through showText or showMessage.
    thumb->setX(360);
    art->addChild(thumb);
    auto close = rt::make<rt::MovieClip>();
    close->setName("btnClose");
    close->graphics().beginFill(0xB83A3A);
    close->graphics().drawCircle(0, 0, 32);
    close->setX(400);
    close->setY(-350);
    art->addChild(close);
    return art;
}

} // namespace game
