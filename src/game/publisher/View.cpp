/*
 * Scrolls a list of games with a fixed pool of rows that move from one end to the other and are
 * refilled. The drag and arrow handlers only record state; on the frame tick upd turns it into
 * _speedY, and moveStep turns that into the container's position and, through _shiftY, into
 * recycling. redraw supplies the list length, while a row's data comes from _dataBase by index.
 * Throughout, _arrBtn runs top to bottom and a row's inx is _glbTop plus its place there. show
 * must come before setVisible(true), which needs its container.
 */
#include "publisher/View.h"

#include "localization/LocQUILLORA.h"
#include "publisher/MoreGamesApp.h"
#include "publisher/QuilLora.h"
#include "webgame/utils/ArtChild.h"
#include "webgame/utils/Assets.h"

#include "runtime/display/Bitmap.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "runtime/events/MouseEvent.h"
#include "runtime/input/PointerInput.h"
#include "runtime/library/Library.h"
#include "runtime/run/Runtime.h"

#include <cmath>
#include <stdexcept>

namespace game {

namespace {

// The rows' holder sits two rows and a margin above the skin's top; the rows' container starts three rows down.
constexpr double HOLDER_Y = -2 * View::BTN_H - 12;
// With both offsets the first row rests at -268 + 384 = 116 in skin units.
constexpr double CONT_TOP_Y = 3 * View::BTN_H;
constexpr double HIDDEN_X = 5000;

// A missing library, a null object and an object that is no container all end in the same
// exception, so callers get a non-null pointer.
std::shared_ptr<rt::DisplayObjectContainer> createArt(const char* symbol) {
    rt::Library* library = Assets::library();
    auto object = library ? library->create(symbol) : nullptr;
    auto container = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(object);
    if (!container) throw std::logic_error(std::string("art: no symbol ") + symbol);
    return container;
}

std::shared_ptr<rt::TextField> textOf(const rt::DisplayObjectContainer& parent, const std::string& name) {
    rt::TextField& field = artChild<rt::TextField>(parent, name);
    return field.self<rt::TextField>();
}

void fitText(const std::shared_ptr<rt::TextField>& field, const char* key) {
    LocQUILLORA::INS().locText(field, key, 1, true, LocalizationQuil::CASE_UP);
}

} // namespace

View::View(MoreGamesApp& dataBase, IMoreGamesApp::ClickFunction sendClick)
    : _dataBase(dataBase), _sendClickFun(std::move(sendClick)), m_skin(createArt(SKIN_SYMBOL)) {
    buildRows();
    buildControls();
    // Added last, since upd uses the rows and arrows without null checks.
    m_skin->addEventListener(rt::Event::ENTER_FRAME, rt::Listener::of(this, &View::upd));
    m_skin->setVisible(false);
}

View::~View() {
    // The container may outlive this view, and its pointer listeners point here. If it is already
    // gone, stage() gives null, which listenOn ignores.
    listenOn(stage(), false);
    if (m_skin->parent()) m_skin->parent()->removeChild(m_skin.get());
    m_skin->removeEventListener(rt::Event::ENTER_FRAME, rt::Listener::of(this, &View::upd));
}

void View::buildRows() {
    m_holder = rt::make<rt::Sprite>();
    m_holder->setY(HOLDER_Y);
    _cont = rt::make<rt::Sprite>();
    _cont->setY(CONT_TOP_Y);
    m_holder->addChild(_cont);
    // Index 1 draws the rows over the skin's lowest child and under all its other ones.
    m_skin->addChildAt(m_holder, 1);
    for (int i = 0; i < _btnH; ++i)
        _arrBtn.push_back(makeRow(i));
}

std::shared_ptr<View::Row> View::makeRow(int index) {
    auto row = std::make_shared<Row>();
    row->mc = createArt(ROW_SYMBOL);
    // A row's y stays BTN_H * inx for its whole life; the shift methods keep this when they change
    // inx.
    row->mc->setY(BTN_H * index);
    row->inx = index;
    row->txtTitle = textOf(*row->mc, "txtTitle");
    row->featured = &artChild<rt::DisplayObjectContainer>(*row->mc, "featured");
    row->ico = &artChild<rt::DisplayObjectContainer>(*row->mc, "ico");
    // The skeleton must stay child 0: redrawGameBtnIcon takes child 1 for the old picture.
    row->skeleton = row->ico->getChildAt(0);
    row->loadingCircle = &artChild<rt::MovieClip>(*row->mc, "loadingCircle");
    auto& install = artChild<rt::DisplayObjectContainer>(*row->mc, "btnInstall");
    fitText(textOf(install, "txt"), LocQUILLORA::IDS_TR_INSTALL);
    fitText(textOf(dynamic_cast<rt::DisplayObjectContainer&>(*row->featured), "txt"), LocQUILLORA::IDS_TR_NEW);
    // The install label is part of the row's face: a tap on it is a tap on the row.
    if (auto* interactive = dynamic_cast<rt::InteractiveObject*>(&install)) interactive->setMouseEnabled(false);
    install.setMouseChildren(false);
    // The listeners take a raw pointer because a shared one would make a cycle through the row's
    // own clip. It stays valid while the pool reorders, as only the shared pointers move.
    Row* raw = row.get();
    row->mc->addEventListener(rt::MouseEvent::MOUSE_DOWN, [this, raw](rt::Event&) { _objHit = raw; });
    row->mc->addEventListener(rt::MouseEvent::MOUSE_UP, [this, raw](rt::Event& event) {
        if (auto* mouse = dynamic_cast<rt::MouseEvent*>(&event)) hndBtnGames(*raw, *mouse);
    });
    _cont->addChild(row->mc);
    // During construction the list is empty, so the new row starts hidden and without a game.
    redrawGameBtn(*row);
    return row;
}

void View::buildControls() {
    auto& head = artChild<rt::DisplayObjectContainer>(*m_skin, "mcHead");
    fitText(textOf(head, "txt"), LocQUILLORA::IDS_TR_MORE_GAMES);
    m_btnClose = &artChild<rt::DisplayObject>(head, "btnClose");
    m_btnUp = &artChild<rt::DisplayObject>(*m_skin, "btnUp");
    m_btnDown = &artChild<rt::DisplayObject>(*m_skin, "btnDown");
    // The speed stays set after the press, so the list runs on each tick until mUp or a tap on a
    // row zeroes it.
    auto arrow = [this](int speed) {
        return [this, speed](rt::Event& event) {
            _scrollSpeedEnterFrame = speed;
            // The press drives the list itself; it is no drag of the stage.
            event.stopPropagation();
        };
    };
    m_btnUp->addEventListener(rt::MouseEvent::MOUSE_DOWN, arrow(-BTN_SCROLL_SPD));
    m_btnDown->addEventListener(rt::MouseEvent::MOUSE_DOWN, arrow(BTN_SCROLL_SPD));
    m_btnClose->addEventListener(rt::MouseEvent::MOUSE_UP, [this](rt::Event&) {
        if (!visible()) return;
        QuilLora::DISPACHER().dispatchEvent(rt::Event(QuilLora::MOREAPPS_DISMISSED));
        setVisible(false);
    });
}

// --- drawing ---

void View::redraw(const std::vector<std::string>& games) {
    _arrGames = games;
    for (const auto& row : _arrBtn)
        redrawGameBtn(*row);
}

// An index past the list's end is normal here: recycling can go one row beyond an odd end, and a
// short list leaves pool rows over. Such rows are hidden, and their null gl makes hndBtnGames
// ignore them.
void View::redrawGameBtn(Row& row) {
    std::shared_ptr<GameInfo> game = row.inx < listLength() ? _dataBase.getGameInfo(row.inx) : nullptr;
    if (!game) {
        row.mc->setVisible(false);
        row.gl = nullptr;
        row.txtTitle->setText("");
        return;
    }
    row.mc->setVisible(true);
    row.gl = game;
    row.txtTitle->setText(game->title.value_or(""));
    row.featured->setVisible(game->featured != 0);
    redrawGameBtnIcon(row);
}

// Goes back to the placeholder first, because a recycled row may still hold another game's
// picture. The skeleton is hidden but not removed, since its size is the measure for the next
// picture.
void View::redrawGameBtnIcon(Row& row) {
    row.loadingCircle->setVisible(true);
    row.skeleton->setVisible(true);
    if (row.ico->numChildren() > 1) row.ico->removeChildAt(1);
    if (!row.gl || !row.gl->icon_loaded || !row.gl->icon_bmp) return;
    auto bitmap = rt::make<rt::Bitmap>(row.gl->icon_bmp);
    bitmap->setSmoothing(true);
    row.ico->addChild(bitmap);
    bitmap->setWidth(row.skeleton->width());
    bitmap->setHeight(row.skeleton->height());
    row.loadingCircle->setVisible(false);
    row.skeleton->setVisible(false);
}

// --- the frame tick ---

void View::upd(rt::Event&) {
    if (!visible()) return;
    // Must precede scroll, as it feeds the arrow speed into _speedY. A held arrow gives 36 * 0.9 =
    // 32.4, so 32 units a frame.
    updBtnUpDown();
    updLoadingCircles();
    scroll();
}

void View::updBtnUpDown() {
    if (_scrollSpeedEnterFrame != 0) _speedY = _scrollSpeedEnterFrame;
    const int n = listLength();
    if (n <= VISIBLE_BUTTONS_ON_SCREEN) {
        m_btnUp->setVisible(false);
        m_btnDown->setVisible(false);
        return;
    }
    m_btnUp->setVisible(_cont->y() < CONT_TOP_Y);
    // With 20 games the arrow disappears at y -1254, which is 79 short of the lower limit of -1333
    // set in shiftTop2Bot.
    m_btnDown->setVisible(_cont->y() > std::trunc(-BTN_H * (n - 9) + 1.2 * BTN_H));
}

void View::updLoadingCircles() {
    // One counter keeps the circles in step. It wraps on reaching 20, so the frames shown are 1 to
    // 19.
    if (++_loadingCircleFrm >= _loadingCircleFrmTotal) _loadingCircleFrm = 1;
    for (const auto& row : _arrBtn)
        if (row->loadingCircle->visible()) row->loadingCircle->gotoAndStop(rt::Value(_loadingCircleFrm));
}

void View::scroll() {
    const int y = static_cast<int>(rt::Runtime::current()->pointer().position().y);
    if (_press) {
        // A pointer going up from 500 to 480 gives +20, and moveStep lowers the container's y by
        // 20, so the list follows the finger.
        _speedY = _mYLast - y;
        _mYLast = y;
        if (std::abs(_speedY) > std::abs(_speedYMax)) _speedYMax = _speedY;
    } else {
        _speedY *= 0.9;
    }
    // The fling keeps the strongest recent one-frame move.
    if (!_press && _pressLast) _speedY = _speedYMax;
    _pressLast = _press;
    _speedYMax *= 0.5;
    // More than 3 units in one frame makes the press a drag, and hndBtnGames then refuses the tap.
    if (_press && std::abs(_speedY) > 3) _scrolling = true;
    if (std::abs(_speedY) < 1) return;
    const int d = _speedY > 0 ? 1 : -1;
    const double a = std::abs(_speedY);
    // Split so that no step exceeds one row: a speed of 300 gives 128, 128 and 44. moveStep
    // recycles at most once in each direction per call.
    const int whole = static_cast<int>(a / BTN_H);
    for (int i = 0; i < whole; ++i)
        moveStep(BTN_H * d);
    moveStep(static_cast<int>(d * (a - BTN_H * whole)));
}

// _shiftY counts towards the next recycling and is not the position: outside -256 to 256 two rows
// change ends and it is set back by 256. At the top it settles at 256, so the first recycling
// comes after more than 512 units.
void View::moveStep(int s) {
    _cont->setY(_cont->y() - s);
    _shiftY -= s;
    const int n = listLength();
    // With 8 games g is 0, and the list stops at y 203, 181 above its rest. With six or fewer the
    // limit exceeds 2 * BTN_H, so the last check below returns the list to the top and it does not
    // scroll.
    if (n <= _btnH) {
        const int g = VISIBLE_BUTTONS_ON_SCREEN - n;
        if (_shiftY < g * BTN_H + BTN_BORDER_OFFSET) {
            _shiftY = g * BTN_H + BTN_BORDER_OFFSET;
            _cont->setY((g + 1) * BTN_H + BTN_BORDER_OFFSET);
        }
    }
    if (_shiftY < -2 * BTN_H) {
        shiftTop2Bot();
        _shiftY += 2 * BTN_H;
    }
    if (_shiftY > 2 * BTN_H) {
        shiftBot2Top();
        _shiftY -= 2 * BTN_H;
    }
}

void View::shiftBot2Top() {
    if (_glbTop <= 0) {
        _cont->setY(CONT_TOP_Y);
        // moveStep then takes off 256, leaving exactly the threshold, so a further pull past the
        // top comes back here and is undone.
        _shiftY = 4 * BTN_H;
        return;
    }
    for (int i = 0; i < 2; ++i) {
        --_glbTop;
        std::shared_ptr<Row> row = _arrBtn.back();
        _arrBtn.pop_back();
        // Moving by the pool's height puts the row just above the former first one: from index 12
        // at 1536 to index 1 at 128.
        row->mc->setY(row->mc->y() - _btnH * BTN_H);
        row->inx = _glbTop;
        redrawGameBtn(*row);
        _arrBtn.insert(_arrBtn.begin(), row);
    }
}

void View::shiftTop2Bot() {
    const int n = listLength();
    if (_btnH + _glbTop >= n) {
        _shiftY = -4 * BTN_H;
        // For 20 games this is -128 * 11 + 75 = -1333, which puts the last row at 831 to 959 of
        // the skin's 960.
        const double bottom = -BTN_H * (n - _btnH + 2) + BTN_BORDER_OFFSET;
        if (_cont->y() < bottom) _cont->setY(bottom);
        return;
    }
    for (int i = 0; i < 2; ++i) {
        ++_glbTop;
        std::shared_ptr<Row> row = _arrBtn.front();
        _arrBtn.erase(_arrBtn.begin());
        row->mc->setY(row->mc->y() + _btnH * BTN_H);
        row->inx = _glbTop + _btnH - 1;
        redrawGameBtn(*row);
        _arrBtn.push_back(row);
    }
}

// --- pointer ---

void View::mDown(rt::MouseEvent&) {
    // A second press during a drag must not restart it. Taking the pointer's y here keeps the
    // first drag frame from measuring against an old position.
    if (_press) return;
    _press = true;
    _mYLast = static_cast<int>(rt::Runtime::current()->pointer().position().y);
    _speedYMax = 0;
}

void View::mUp(rt::MouseEvent&) {
    _scrollSpeedEnterFrame = 0;
    _press = false;
    _scrolling = false;
}

void View::hndBtnGames(Row& row, rt::MouseEvent& event) {
    // A tap needs press and release on the same row, no drag between them, and a game in the row.
    if (&row != _objHit || _scrolling || !row.gl) return;
    const GameInfo& game = *row.gl;
    if (_sendClickFun) _sendClickFun(game.campaign_id, game.id_game, game.market_url.value_or(""));
    // Repeats mUp's resets, because the stopped event does not go on to the stage's listener.
    _scrollSpeedEnterFrame = 0;
    _press = false;
    _scrolling = false;
    event.stopPropagation();
}

// --- showing and hiding ---

rt::DisplayObjectContainer* View::stage() const {
    // The lock ends on return, so the pointer is borrowed and is not to be stored.
    auto container = _stage.lock();
    return container ? container->asContainer() : nullptr;
}

void View::listenOn(rt::DisplayObjectContainer* container, bool on) {
    if (!container) return;
    if (on) {
        container->addEventListener(rt::MouseEvent::MOUSE_DOWN, rt::Listener::of(this, &View::mDown));
        container->addEventListener(rt::MouseEvent::MOUSE_UP, rt::Listener::of(this, &View::mUp));
    } else {
        container->removeEventListener(rt::MouseEvent::MOUSE_DOWN, rt::Listener::of(this, &View::mDown));
        container->removeEventListener(rt::MouseEvent::MOUSE_UP, rt::Listener::of(this, &View::mUp));
    }
}

void View::show(rt::DisplayObjectContainer& container) {
    // Must come before _stage changes, which is the only way back to the old container.
    listenOn(stage(), false);
    _stage = container.self();
    listenOn(&container, true);
    setVisible(true);
}

bool View::visible() const { return m_skin->parent() != nullptr; }

void View::setVisible(bool visible) {
    rt::DisplayObjectContainer* container = stage();
    // Before the first successful show this returns early and leaves the skin as the constructor
    // set it.
    if (!visible && !m_shownOnce) return;
    if (visible && container) {
        m_shownOnce = true;
        m_skin->setVisible(true);
        m_skin->setX(0);
        LocQUILLORA::INS().loadCookiesOrUseOSlangOrSetDefault();
        rt::Stage& screen = rt::Runtime::current()->stage();
        m_skin->setScaleX(static_cast<double>(screen.stageWidth()) / SKIN_WIDTH);
        m_skin->setScaleY(static_cast<double>(screen.stageHeight()) / SKIN_HEIGHT);
        container->addChild(m_skin);
    } else if (!visible) {
        m_skin->setVisible(false);
        m_skin->setX(HIDDEN_X);
        if (m_skin->parent()) m_skin->parent()->removeChild(m_skin.get());
    }
    _speedY = 0;
    _press = false;
}

} // namespace game
