/*
 * Shows the consent notice along the bottom of the stage, with a link at the end of the text and
 * an OK button. The art comes from the symbol library or is drawn here, and both kinds are reached
 * through the same child names. Showing scales the art, stores the texts and then sets the height,
 * which lays out the text and places the link cover over its words. Presses go to the consent
 * controller: the link opens the privacy panel and requests the link's address, OK saves the
 * agreement and hides the bar.
 */
#include "privacy/PrivacyBottomBar.h"

#include "privacy/PrivacyPolicy.h"

#include "runtime/core/Trace.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Stage.h"
#include "runtime/display/SymbolFactory.h"
#include "runtime/display/TextField.h"
#include "runtime/events/IOErrorEvent.h"
#include "runtime/events/MouseEvent.h"
#include "runtime/events/TextEvent.h"
#include "runtime/geom/Matrix.h"
#include "runtime/io/UrlLoader.h"
#include "runtime/io/UrlRequest.h"
#include "runtime/run/Runtime.h"

namespace game {

namespace {
std::shared_ptr<rt::MovieClip> libraryArt() {
    // A missing factory, a missing symbol or a symbol that is no MovieClip all end in null, which
    // makes the constructor draw the bar itself.
    if (rt::SymbolFactory* symbols = rt::Runtime::current()->symbols(); symbols && symbols->has("McPrivacyBottomBar"))
        return std::dynamic_pointer_cast<rt::MovieClip>(symbols->create("McPrivacyBottomBar"));
    return nullptr;
}

// Works in one pass over the source, so the "&" of an entity just written is not escaped again.
std::string escapeMarkup(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else
            out += c;
    }
    return out;
}

// The text without its last `count` characters (code points).
std::string withoutLast(const std::string& text, size_t count) {
    size_t end = text.size();
    while (count > 0 && end > 0) {
        --end;
        // UTF-8 continuation bytes have the form 10xxxxxx; stepping back over them removes a whole
        // character, so a two-byte "é" counts as one and is never cut in half.
        while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
            --end;
        --count;
    }
    return text.substr(0, end);
}

// Counts the bytes that start a UTF-8 character, the same measure withoutLast uses.
int characters(const std::string& text) {
    int count = 0;
    for (char c : text)
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

// The label may sit inside a holder that is also named "txt", or directly in the button.
rt::TextField* labelOf(rt::MovieClip& button) {
    auto* holder = button.getChildByNameAs<rt::DisplayObjectContainer>("txt");
    return holder ? holder->getChildByNameAs<rt::TextField>("txt") : button.getChildByNameAs<rt::TextField>("txt");
}
} // namespace

PrivacyBottomBar::PrivacyBottomBar() : PrivacyBottomBar(libraryArt()) {}

PrivacyBottomBar::PrivacyBottomBar(std::shared_ptr<rt::MovieClip> art) : m_art(art ? std::move(art) : drawnArt()) {
    m_txt = m_art->getChildByNameAs<rt::TextField>("txt");
    m_link = m_art->getChildByNameAs<rt::MovieClip>("link");
    m_btnOk = m_art->getChildByNameAs<rt::MovieClip>("btnOk");
    // The later code uses these three without checking them, so art lacking one is refused here;
    // "bg" and the button's label are optional.
    if (!m_txt || !m_link || !m_btnOk) throw std::invalid_argument("the privacy bar's art lacks txt, link or btnOk");
    wire();
}

PrivacyBottomBar::~PrivacyBottomBar() {
    // A request may still be running, and its error listener holds this object.
    if (m_learnMore) m_learnMore->close();
}

void PrivacyBottomBar::wire() {
    // The cover is invisible but still takes presses, so the link works through it as well as
    // through the text's own link event.
    m_link->setAlpha(0);
    m_link->addEventListener(rt::MouseEvent::MOUSE_DOWN, rt::Listener::of(this, &PrivacyBottomBar::onLinkPress));
    m_txt->addEventListener(rt::TextEvent::LINK, rt::Listener::of(this, &PrivacyBottomBar::onLinkPress));
    m_btnOk->addEventListener(rt::MouseEvent::MOUSE_DOWN, rt::Listener::of(this, &PrivacyBottomBar::onOkPress));
}

// --- showing ---

void PrivacyBottomBar::show(rt::DisplayObjectContainer& root, int height, const rt::Value& textMsg,
                            const rt::Value& learnMoreMsg, const rt::Value& learnMoreLink,
                            const rt::Value& okayButtonMsg) {
    // An absent field becomes an empty text, which keeps the stored message or link words, and for
    // the button gives the default label.
    auto text = [](const rt::Value& value) { return value.isNone() ? std::string() : value.toText(); };
    std::string ok = text(okayButtonMsg);
    show(root, height, text(textMsg), text(learnMoreMsg), text(learnMoreLink), ok.empty() ? DEFAULT_OK_LABEL : ok);
}

void PrivacyBottomBar::show(rt::DisplayObjectContainer& container, int height, const std::string& message,
                            const std::string& linkWords, const std::string& learnMoreLink,
                            const std::string& okLabel) {
    rt::Stage* stage = container.stage();
    // Without a stage there is no size to lay out against, so nothing is changed.
    if (!stage) return;
    m_learnMoreLink = learnMoreLink;
    m_stageHeight = stage->stageHeight();
    // The art is laid out for a stage 768 high: at 1536 the scale is 2.
    double scale = m_stageHeight / 768.0;
    stage->addChild(m_art);
    m_art->setX(stage->stageWidth() / 2.0);
    m_art->setScaleX(scale);
    m_art->setScaleY(scale);
    m_art->setY(m_stageHeight - m_height * scale);
    if (!message.empty()) m_message = message;
    if (!linkWords.empty()) m_linkWords = linkWords;
    // Has to follow the scale and the texts, because it reads the art's scale and fits the stored
    // words; it also sets the final y for the new height.
    setHeight(height);
    if (rt::TextField* label = labelOf(*m_btnOk)) writeInArea(*label, okLabel, 1, 28);
}

void PrivacyBottomBar::hide() {
    if (auto* parent = m_art->parent()) parent->removeChild(m_art.get());
}

void PrivacyBottomBar::setHeight(int height) {
    m_height = height;
    if (auto* bg = m_art->getChildByName("bg")) bg->setHeight(height);
    m_btnOk->setY(height / 2.0);
    m_btnOk->setScaleX(1.5);
    m_btnOk->setScaleY(1.5);
    // The drawn button is 60 high, so 90 at scale 1.5. In a bar 60 high it is set to 70, and
    // copying the vertical scale to x keeps its proportions.
    if (m_btnOk->height() > height) {
        m_btnOk->setHeight(height + 10);
        m_btnOk->setScaleX(m_btnOk->scaleY());
    }
    m_txt->setHeight(height);
    layoutText();
    placeLink();
    // Zero means the bar has not been shown yet, so there is no bottom edge to align with.
    if (m_stageHeight == 0) return;
    double scale = m_art->scaleY();
    m_art->setY(m_stageHeight - height * scale);
    // Negative when the button's lower edge falls below the stage. With stage 768, scale 1, bar 60
    // and button 70, the edge is at 708 + 30 + 35 = 773, so the button moves up by 5.
    double overflow = m_stageHeight - (m_art->y() + scale * (m_btnOk->y() + m_btnOk->height() / 2));
    if (overflow < 0) m_btnOk->setY(m_btnOk->y() + overflow);
}

// The notice fitted with plain link words, then the link words made a link in the fitted size.
void PrivacyBottomBar::layoutText() {
    writeInArea(*m_txt, m_message + " " + m_linkWords, 3, 48);
    // The size the fitting settled on is read back before the markup replaces the text.
    double size = m_txt->getTextFormat().size.value_or(48);
    // Cuts the link words and the space before them: "We use cookies. More" loses 4 + 1 characters
    // and leaves "We use cookies.".
    std::string kept = withoutLast(m_txt->text(), static_cast<size_t>(characters(m_linkWords)) + 1);
    // Message and link words are escaped so that "<" or "&" in them shows as text and cannot break
    // the anchor.
    m_txt->setHtmlText(escapeMarkup(kept) + " <a href=\"event:" + LINK_EVENT + "\">" + escapeMarkup(m_linkWords) +
                       "</a>");
    rt::TextFormat all;
    all.size = size;
    m_txt->setTextFormat(all);
    rt::TextFormat link = all;
    link.color = LINK_COLOR;
    link.bold = true;
    // The link words are the tail of the text, so with length 20 and 4 link characters the range
    // is 16 to 20. This comes after the whole-text format, which would otherwise cover it.
    m_txt->setTextFormat(link, m_txt->length() - characters(m_linkWords), m_txt->length());
}

void PrivacyBottomBar::placeLink() {
    auto first = m_txt->getCharBoundaries(m_txt->length() - characters(m_linkWords));
    // Without boundaries for the first link character the cover stays where it was.
    if (!first) return;
    m_link->setX(m_txt->x() + first->x);
    m_link->setY(first->y + 5);
}

void PrivacyBottomBar::writeInArea(rt::TextField& field, const std::string& text, int maxLines, int startSize,
                                   bool centre) {
    auto shared = field.self<rt::TextField>();
    // The plain case of the game's fitting: nothing remembered, no re-centring of its own.
    m_fitter.writeInArea(shared, text, maxLines, startSize, false, false, true);
    if (!centre) return;
    rt::Matrix m = field.concatenatedMatrix();
    // Horizontal over vertical scale on the display, 1 when they are equal; a zero vertical scale
    // also gives 1 instead of dividing by it.
    double ratio = m.d != 0 ? m.a / m.d : 1;
    // Replaces the field's y: a height of 50 with text 30 high at ratio 1 gives -2 + 25 - 15 = 8.
    field.setY(-2 + field.height() / 2 - field.textHeight() * ratio / 2);
}

// --- presses ---

void PrivacyBottomBar::onLinkPress(rt::Event&) {
    // The panel opens even when there is no address to request.
    showPanel();
    if (m_learnMoreLink.empty()) return;
    // A second press drops the request still running before a new loader takes its place.
    if (m_learnMore) m_learnMore->close();
    rt::UrlRequest request;
    request.url = m_learnMoreLink;
    m_learnMore = rt::make<rt::UrlLoader>();
    // The listeners keep their own copy, since another show may change m_learnMoreLink before the
    // answer comes.
    std::string link = m_learnMoreLink;
    m_learnMore->addEventListener(rt::Event::COMPLETE, [link](rt::Event&) { rt::trace("[LEAR_MORE_CLICK]:" + link); });
    m_learnMore->addEventListener(rt::IOErrorEvent::IO_ERROR, [this, link](rt::Event& event) {
        if (m_learnMore) m_learnMore->close();
        auto* error = dynamic_cast<rt::IOErrorEvent*>(&event);
        rt::trace("[errorLEAR_MORE_CLICK]:GET " + link + " (" + (error ? error->text : std::string()) + ")");
    });
    m_learnMore->load(request);
}

void PrivacyBottomBar::showPanel() {
    // Once hidden the art has no parent, and the request is ignored.
    if (auto* parent = m_art->parent()) PrivacyPolicy::INS().show(*parent);
}

void PrivacyBottomBar::onOkPress(rt::Event&) {
    PrivacyPolicy& policy = PrivacyPolicy::INS();
    policy.saveAgree();
    policy.hideBar();
}

// A plain bar for runs without the art: a dark strip, the notice field, the link cover and a round OK button.
std::shared_ptr<rt::MovieClip> PrivacyBottomBar::drawnArt() {
    auto art = rt::make<rt::MovieClip>();
    art->setTypeName("McPrivacyBottomBar");
    auto bg = rt::make<rt::Shape>();
    bg->setName("bg");
    bg->graphics().beginFill(0x4A2C1D, 0.92);
    // Spans -620 to 620 because show puts the art's origin at the middle of the stage.
    bg->graphics().drawRect(-620, 0, 1240, 200);
    art->addChild(bg);
    auto txt = rt::make<rt::TextField>();
    txt->setName("txt");
    txt->setX(-560);
    txt->setWidth(840);
    txt->setHeight(200);
    txt->setMultiline(true);
    rt::TextFormat format;
    format.font = "_sans";
    format.size = 48;
    format.color = 0xFFFFFF;
    txt->setDefaultTextFormat(format);
    art->addChild(txt);
    auto link = rt::make<rt::MovieClip>();
    link->setName("link");
    // The fill gives the cover an area to press; wire makes it transparent.
    link->graphics().beginFill(0xFFFFFF);
    link->graphics().drawRect(0, 0, 220, 50);
    art->addChild(link);
    auto ok = rt::make<rt::MovieClip>();
    ok->setName("btnOk");
    ok->setX(440);
    ok->graphics().beginFill(0xFF9715);
    // Drawn around its own origin, so setHeight can centre the button by setting y to half the
    // bar's height.
    ok->graphics().drawRoundRect(-70, -30, 140, 60, 30, 30);
    // Gives the nested holder and field that labelOf looks for first.
    auto holder = rt::make<rt::MovieClip>();
    holder->setName("txt");
    auto label = rt::make<rt::TextField>();
    label->setName("txt");
    label->setX(-65);
    label->setY(-25);
    label->setWidth(130);
    label->setHeight(50);
    rt::TextFormat labelFormat = format;
    labelFormat.align = rt::TextAlign::Center;
    label->setDefaultTextFormat(labelFormat);
    holder->addChild(label);
    ok->addChild(holder);
    art->addChild(ok);
    return art;
}

} // namespace game
