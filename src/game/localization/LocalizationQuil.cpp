#include "localization/LocalizationQuil.h"

#include "runtime/core/Trace.h"
#include "runtime/display/TextField.h"
#include "runtime/io/LocalStore.h"
#include "runtime/native/DeviceInfo.h"
#include "runtime/run/Runtime.h"
#include "runtime/text/TextFormat.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>

namespace game {

namespace {

// Every fitted text must leave this much room in the box on each axis.
constexpr int kFitSlack = 5;
// The fitting tries at most this many sizes.
constexpr int kMaxPasses = 100;

bool isContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Replaces the last code point of the text with a line feed.
void lastCharacterToLineFeed(std::string& text) {
    size_t start = text.size() - 1;
    while (start > 0 && isContinuationByte(text[start]))
        --start;
    text.replace(start, std::string::npos, "\n");
}

} // namespace

LocalizationQuil::LocalizationQuil(int /*lineCount*/, const std::string& /*alignment*/) {
    rt::trace("[LocalizationQuil v1.73]");
    m_langSizeAdditive = {{"SV", -2}, {"FR", -1}, {"PL", -1}};
}

LocalizationQuil::~LocalizationQuil() = default;

void LocalizationQuil::addLanguage(const std::vector<uint8_t>& asset, const std::string& iconLabel,
                                   const std::string& shortCode, const std::string& longName) {
    m_arrLang.push_back({LocLanguage::textOfFile(asset), iconLabel, shortCode, longName});
}

const LocLanguage* LocalizationQuil::langNow() const { return m_langNow ? &m_arrLang[*m_langNow] : nullptr; }

// --- choosing ---

std::string LocalizationQuil::codeToChoose() const {
    const rt::Value::Map& stored = rt::LocalStore::getLocal(STORE_NAME)->data();
    auto it = stored.find(STORE_PROPERTY);
    std::string code = it == stored.end() || it->second.isNone() ? std::string() : it->second.toText();
    if (!code.empty()) return code;
    const rt::DeviceInfo& device = rt::Runtime::current()->singleton<rt::DeviceInfo>();
    return device.region.empty() ? device.language : device.language + "-" + device.region;
}

void LocalizationQuil::loadCookiesOrUseOSlangOrSetDefault() {
    if (m_arrLang.empty()) return;
    std::string code = codeToChoose().substr(0, 2);
    for (char& c : code)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // From the last registered to the first, so that a code registered twice ("EN", "AR") picks its later row.
    size_t chosen = 0;
    for (size_t i = m_arrLang.size(); i-- > 0;) {
        if (m_arrLang[i].short_ == code) {
            chosen = i;
            break;
        }
    }
    changeLang(chosen);
}

void LocalizationQuil::storeChoice(const std::string& code) const {
    auto store = rt::LocalStore::getLocal(STORE_NAME);
    store->data()[STORE_PROPERTY] = rt::Value(code);
    store->flush();
}

void LocalizationQuil::changeLang(size_t index) {
    if (index >= m_arrLang.size()) return;
    m_langNow = index;
    storeChoice(m_arrLang[index].short_);
    parseAndFillDic(m_arrLang[index].strFile);
    redrawTextFieldsText();
    // A copy, so that a callback that replaces itself does not destroy the function while it runs.
    if (auto callback = changeLangEvent) callback();
}

int LocalizationQuil::sizeAdditive() const {
    if (!m_langNow) return 0;
    auto it = m_langSizeAdditive.find(m_arrLang[*m_langNow].short_);
    return it == m_langSizeAdditive.end() ? 0 : it->second;
}

std::string LocalizationQuil::language() const { return m_langNow ? m_arrLang[*m_langNow].short_ : std::string(); }

bool LocalizationQuil::rightToLeft() const { return m_langNow && m_arrLang[*m_langNow].rightToLeft(); }

std::string LocalizationQuil::shownText(const std::string& key, const std::string& caseMode) const {
    std::optional<std::string> found = getTxt(key);
    std::string text = found && !found->empty() ? *found : "!!!" + key + "!!!";
    return LocCase::apply(text, caseMode, language());
}

std::string LocalizationQuil::withCount(std::string text, int count) {
    const std::string placeholder = COUNT_PLACEHOLDER;
    for (size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at))
        text.replace(at, placeholder.size(), std::to_string(count));
    return text;
}

// --- writing ---

template <class Entry>
Entry* LocalizationQuil::find(std::vector<Entry>& list, const std::shared_ptr<rt::TextField>& field) {
    for (Entry& entry : list)
        if (entry.field.lock() == field) return &entry;
    return nullptr;
}

void LocalizationQuil::locText(const std::shared_ptr<rt::TextField>& field, const std::string& key, int maxLines,
                               bool remember, const std::string& caseMode, bool recentre) {
    if (!m_langNow || !field) return;
    TextEntry* entry = find(m_redrawList, field);
    if (entry) {
        remember = false;
    } else {
        m_redrawList.push_back({field, std::nullopt});
        entry = &m_redrawList.back();
    }
    TextParams params{key,
                      static_cast<int>(field->y() + field->height() / 2),
                      std::clamp(maxLines, 1, 999),
                      caseMode,
                      static_cast<int>(fontSize(*field)) + 1,
                      recentre};
    if (remember)
        entry->params = params;
    else if (entry->params)
        params = *entry->params;
    else
        params.maxLines = maxLines;

    writeInArea(field, shownText(params.key, params.caseMode), params.maxLines, params.startSize, false, false, true);
    if (params.recentre) centreOn(*field, params.centre);
}

void LocalizationQuil::writeInArea(const std::shared_ptr<rt::TextField>& field, const std::string& text, int maxLines,
                                   int size, bool recentre, bool remember, bool fromLocText) {
    if (!field) return;
    rt::TextFormat format = field->getTextFormat();
    format.size = fontSize(*field);
    format.bold = true;
    alignForReading(field, format);
    int boxWidth = static_cast<int>(field->width());
    int boxHeight = static_cast<int>(field->height());
    double centre = field->y() + field->height() / 2;

    AreaEntry* entry = find(m_redrawListAreas, field);
    if (entry || fromLocText) {
        remember = false;
    } else {
        m_redrawListAreas.push_back({field, std::nullopt});
        entry = &m_redrawListAreas.back();
    }
    int startSize = (size == -1 ? static_cast<int>(*format.size) : size) + 1;
    if (!remember && entry && entry->params) {
        centre = entry->params->centre;
        maxLines = entry->params->maxLines;
        startSize = entry->params->startSize;
        recentre = entry->params->recentre;
    }
    int storedStart = startSize;
    if (startSize < 0) startSize = 30;

    long percent = std::lround(screenRatio(*field) * 100);
    m_dSclX = percent == 75 || percent == 80 ? 1.1 : 1;
    int fitted = shrinkToFit(*field, text, format, startSize, maxLines, boxWidth, boxHeight);

    format.size = fitted + sizeAdditive();
    field->setTextFormat(format);
    if (remember)
        entry->params = AreaParams{field->text(), centre, std::clamp(maxLines, 1, 999), storedStart, recentre};
    if (recentre) centreOn(*field, centre);
}

int LocalizationQuil::shrinkToFit(rt::TextField& field, const std::string& text, rt::TextFormat& format, int startSize,
                                  int maxLines, int boxWidth, int boxHeight) {
    int size = startSize;
    int lines = 10000; // more than any limit, so that the first pass always runs
    for (int pass = 1; lines > maxLines || field.textHeight() + kFitSlack > boxHeight ||
                       field.textWidth() * m_dSclX + kFitSlack > boxWidth;
         ++pass) {
        field.setText(text);
        // After the last pass the field keeps the unbroken text; the size is applied by the caller.
        if (pass > kMaxPasses) break;
        --size;
        format.size = size;
        field.setTextFormat(format);
        // A count above maxLines only means "try a smaller size", so the counter may stop as soon as it gets
        // there: every size that fails is followed by a pass that puts the text back, so the unfinished breaking
        // is never seen, and the size that fits is counted in full. This keeps a long word from being broken
        // character by character at every size it is too wide for.
        lines = countLines(field, format, maxLines);
    }
    return size;
}

int LocalizationQuil::claclLen(rt::TextField& field, const rt::TextFormat& format) {
    return countLines(field, format, INT_MAX);
}

// The text is broken as it is built one character at a time: whenever what is built gets too wide, the last
// space becomes a line break (or, with none, the last character does, and the count jumps past any limit).
// What is built is measured line by line: a field lays out each line of its text on its own and is as wide as its
// widest line, so the width of all that is built is the widest of the lines before the last (measured again only
// when a break changes them) and the last line, which alone grows at each step. That gives the same widths as
// measuring the whole of it at every character, without laying out the text again for each character.
int LocalizationQuil::countLines(rt::TextField& field, const rt::TextFormat& format, int limit) {
    std::string text = field.text();
    field.setText("");
    int wrapWidth = static_cast<int>(field.width());
    field.setText(text);
    field.setTextFormat(format);
    int lines = 1;
    if (measuredWidth(field) + WIDTH_MARGIN <= wrapWidth) return lines;
    // Too wide as a whole: breaking ends with at least two lines, since if nothing broke before, the last step
    // measures the whole text again, exactly as above.
    if (lines + 1 > limit) return lines + 1;

    std::string built;
    size_t lastLine = 0;  // where the last line of what is built begins
    int widestBefore = 0; // the measured width of the widest line before it
    for (size_t i = 0; i < text.size();) {
        size_t next = i + 1;
        while (next < text.size() && isContinuationByte(text[next]))
            ++next;
        built.append(text, i, next - i);
        i = next;
        if (std::max(widestBefore, lineWidth(field, format, built.substr(lastLine))) + WIDTH_MARGIN <= wrapWidth)
            continue;
        // The field holds what was built, as it did when the whole of it was measured.
        field.setText(built);
        field.setTextFormat(format);
        ++lines;
        size_t space = built.rfind(' ');
        if (space != std::string::npos) {
            built[space] = '\n';
        } else {
            lastCharacterToLineFeed(built);
            lines += 1000;
        }
        if (lines > limit) return lines;
        const size_t lineFeed = built.rfind('\n');
        lastLine = lineFeed == std::string::npos ? 0 : lineFeed + 1;
        widestBefore = 0;
        for (size_t from = 0; from < lastLine;) {
            const size_t end = built.find('\n', from);
            widestBefore = std::max(widestBefore, lineWidth(field, format, built.substr(from, end - from)));
            from = end + 1;
        }
    }
    field.setText(built);
    field.setTextFormat(format);
    return lines;
}

int LocalizationQuil::lineWidth(rt::TextField& field, const rt::TextFormat& format, const std::string& line) const {
    field.setText(line);
    field.setTextFormat(format);
    return measuredWidth(field);
}

int LocalizationQuil::measuredWidth(const rt::TextField& field) const {
    return static_cast<int>(field.textWidth() * m_dSclX);
}

void LocalizationQuil::alignForReading(const std::shared_ptr<rt::TextField>& field, rt::TextFormat& format) {
    using rt::TextAlign;
    Remembered<TextAlign>* authored = find(m_authoredAlign, field);
    if (!authored) {
        m_authoredAlign.erase(std::remove_if(m_authoredAlign.begin(), m_authoredAlign.end(),
                                             [](const Remembered<TextAlign>& entry) { return entry.field.expired(); }),
                              m_authoredAlign.end());
        m_authoredAlign.push_back({field, format.align.value_or(TextAlign::Left)});
        authored = &m_authoredAlign.back();
    }
    TextAlign align = *authored->params;
    // Readers of a right-to-left script start a line at the right, so a field meant to start its lines at one
    // edge starts them at the other; centred and justified text stays as it is.
    if (rightToLeft() && align == TextAlign::Left)
        align = TextAlign::Right;
    else if (rightToLeft() && align == TextAlign::Right)
        align = TextAlign::Left;
    format.align = align;
}

// --- rewriting ---

void LocalizationQuil::redrawTextFieldsText() {
    for (size_t i = m_redrawList.size(); i-- > 0;) {
        std::shared_ptr<rt::TextField> field = m_redrawList[i].field.lock();
        if (!field) {
            m_redrawList.erase(m_redrawList.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        locText(field, "", 0, false);
    }
    redrawAreas();
}

void LocalizationQuil::redrawAreas() {
    for (size_t i = m_redrawListAreas.size(); i-- > 0;) {
        std::shared_ptr<rt::TextField> field = m_redrawListAreas[i].field.lock();
        if (!field) {
            m_redrawListAreas.erase(m_redrawListAreas.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        writeInArea(field, field->text(), 0, -1);
    }
}

// --- geometry ---

double LocalizationQuil::screenRatio(const rt::TextField& field) {
    rt::Matrix m = field.concatenatedMatrix();
    return m.d != 0 ? m.a / m.d : 1;
}

double LocalizationQuil::fontSize(const rt::TextField& field) {
    rt::TextFormat format = field.getTextFormat();
    if (format.size) return *format.size;
    return field.defaultTextFormat().size.value_or(12);
}

void LocalizationQuil::centreOn(rt::TextField& field, double centre) {
    // Two units up: the text sits inside the field's 2-unit gutter.
    field.setY(-2 + centre - field.textHeight() * screenRatio(field) / 2);
}

} // namespace game
