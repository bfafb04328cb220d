#pragma once

#include "publisher/GameInfo.h"
#include "publisher/IMoreGamesApp.h"

#include <memory>
#include <string>
#include <vector>

namespace rt {
class DisplayObject;
class DisplayObjectContainer;
class Event;
class MouseEvent;
class MovieClip;
class TextField;
} // namespace rt

namespace game {

class MoreGamesApp;

// The more-games screen: a full-screen list of the publisher's games over the stage, drawn for 1280 × 960 and
// scaled to the stage. It scrolls by dragging with a fling or with the up and down arrows; a tap on a row hands
// the game to the click function; the close button hides it. Only 11 rows exist: they are recycled two at a time
// as the list scrolls, each showing the game at its index of the display order.
//
// Art: "McMoreGamesAppSkin" (mcHead with txt and btnClose, btnUp, btnDown) and, per row, "McMoreGamesAppBtn"
// (txtTitle, featured with txt, ico whose first child is the placeholder skeleton, loadingCircle, btnInstall with
// txt).
class View {
public:
    static constexpr int BTN_H = 128;                   // row pitch
    static constexpr int BTN_BORDER_OFFSET = 75;        // offset of the scroll limits
    static constexpr int BTN_SCROLL_SPD = 36;           // scroll speed set by the arrows
    static constexpr int VISIBLE_BUTTONS_ON_SCREEN = 8; // list length up to which the arrows are hidden
    static constexpr int _btnH = 11;                    // rows in the pool
    static constexpr int _loadingCircleFrmTotal = 20;   // the loading animation wraps at this frame counter
    static constexpr int SKIN_WIDTH = 1280;
    static constexpr int SKIN_HEIGHT = 960;
    static constexpr const char* SKIN_SYMBOL = "McMoreGamesAppSkin";
    static constexpr const char* ROW_SYMBOL = "McMoreGamesAppBtn";

    // One row of the pool: its art, its index in the display order and its game.
    struct Row {
        std::shared_ptr<rt::DisplayObjectContainer> mc;
        int inx = 0;
        std::shared_ptr<GameInfo> gl;
        std::shared_ptr<rt::TextField> txtTitle;
        rt::DisplayObject* featured = nullptr;
        rt::DisplayObjectContainer* ico = nullptr;
        rt::DisplayObject* skeleton = nullptr;
        rt::MovieClip* loadingCircle = nullptr;
    };

    // Builds the screen, hidden; throws when the art lacks the skin, the row or one of their parts.
    View(MoreGamesApp& dataBase, IMoreGamesApp::ClickFunction sendClick);
    ~View();

    // Takes the new display order and redraws every row.
    void redraw(const std::vector<std::string>& games);
    // Moves the pointer listeners to the container (the stage) and shows the screen on it.
    void show(rt::DisplayObjectContainer& container);
    // Whether the screen is on the display tree.
    bool visible() const;
    // Shows (on the container of the last show) or hides the screen; hiding before any show does nothing.
    void setVisible(bool visible);

    // The skin, the rows' container and the pool (top to bottom), for the game's tests and tools.
    rt::DisplayObjectContainer& skin() const { return *m_skin; }
    rt::DisplayObjectContainer& cont() const { return *_cont; }
    const std::vector<std::shared_ptr<Row>>& rows() const { return _arrBtn; }
    rt::DisplayObject& btnUp() const { return *m_btnUp; }
    rt::DisplayObject& btnDown() const { return *m_btnDown; }
    rt::DisplayObject& btnClose() const { return *m_btnClose; }

private:
    void buildRows();
    void buildControls();
    std::shared_ptr<Row> makeRow(int index);
    void redrawGameBtn(Row& row);
    void redrawGameBtnIcon(Row& row);

    void upd(rt::Event& event);
    void updBtnUpDown();
    void updLoadingCircles();
    void scroll();
    void moveStep(int s);
    void shiftBot2Top();
    void shiftTop2Bot();
    int listLength() const { return static_cast<int>(_arrGames.size()); }

    void mDown(rt::MouseEvent& event);
    void mUp(rt::MouseEvent& event);
    void hndBtnGames(Row& row, rt::MouseEvent& event);
    void listenOn(rt::DisplayObjectContainer* container, bool on);
    rt::DisplayObjectContainer* stage() const;

    MoreGamesApp& _dataBase;
    IMoreGamesApp::ClickFunction _sendClickFun;
    std::shared_ptr<rt::DisplayObjectContainer> m_skin;
    std::shared_ptr<rt::DisplayObjectContainer> m_holder;
    std::shared_ptr<rt::DisplayObjectContainer> _cont;
    rt::DisplayObject* m_btnUp = nullptr;
    rt::DisplayObject* m_btnDown = nullptr;
    rt::DisplayObject* m_btnClose = nullptr;
    std::vector<std::string> _arrGames;
    std::vector<std::shared_ptr<Row>> _arrBtn;
    double _shiftY = 4 * BTN_H;
    int _glbTop = 0;
    double _speedY = 0;
    double _speedYMax = 0;
    int _mYLast = 0;
    bool _press = false;
    bool _pressLast = false;
    bool _scrolling = false;
    int _scrollSpeedEnterFrame = 0;
    Row* _objHit = nullptr;
    int _loadingCircleFrm = 1;
    // The container shown on (the stage); weak, since the run may end before the screen does.
    std::weak_ptr<rt::DisplayObject> _stage;
    bool m_shownOnce = false;
};

} // namespace game
