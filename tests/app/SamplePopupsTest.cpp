// The sample consent popups of the devservices program, read as the game reads them: the privacy link of the
// consent popup is placed over its words and opens the privacy panel, and an answer given again from the settings
// menu is reported.

#include "privacy/CtrlEU.h"
#include "privacy/IPrivacyPanel.h"
#include "privacy/PopupElementFactory.h"
#include "privacy/PrivacyPolicy.h"
#include "privacy/elements/QuilElements.h"

#include "app/DevServicesProcess.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "runtime/events/MouseEvent.h"
#include "runtime/headless/HeadlessRuntime.h"
#include "runtime/io/Directories.h"
#include "runtime/library/Library.h"
#include "webgame/utils/Assets.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>

namespace {

struct RecordingPanel : game::IPrivacyPanel {
    int shown = 0;
    void show(rt::DisplayObjectContainer&) override { ++shown; }
    void hide() override {}
    void disposeScrolling() override {}
    void disposeLoading() override {}
};

TEST(SamplePopups, ThePrivacyLinkSitsOverItsWordsAndAnswersFromTheMenuAreReported) {
    apptest::DevServices services({"--port", "0"});
    ASSERT_GT(services.port(), 0) << services.firstLine();
    httplib::Client client("127.0.0.1", services.port());
    auto answer = client.Get("/consent.php?&application_id=air.com.example.pizzachef&os=and");
    ASSERT_TRUE(answer);
    ASSERT_EQ(answer->status, 200);

    const auto folder = std::filesystem::temp_directory_path() / ("sample-popups-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    // The checked-in art: the link's button takes its size from its picture.
    auto library = rt::Library::load(std::filesystem::path(PIZZA_SOURCE_DIR) / "assets");
    {
        rt::HeadlessRuntime runtime;
        runtime.setSymbols(library.get());
        game::Assets::setLibrary(library.get());
        runtime.singleton<rt::Directories>().setRoot(folder);
        auto root = rt::make<rt::MovieClip>();
        runtime.stage().addChild(root);
        auto panel = std::make_shared<RecordingPanel>();
        game::PrivacyPolicy::INS().setPanel(panel);
        auto factory = std::make_shared<game::PopupElementFactory>();
        game::QuilElements::registerAll(*factory);
        auto ctrl = game::CtrlEU::make(factory, game::PrivacyPolicy::INS(), false);
        root->addChild(ctrl);
        ctrl->parse(answer->body);
        ctrl->gotoPopup("popup_consent");

        auto link = ctrl->getElementProperty("txt_body", "btn");
        ASSERT_TRUE(link && link->as<rt::DisplayObject>()) << "the link's button is reachable as txt_body.btn";
        auto button = link->as<rt::DisplayObject>();
        auto field = ctrl->getElementProperty("txt_body", "tf")->as<rt::TextField>();
        ASSERT_TRUE(field);
        const rt::Rectangle over = button->getBounds(&runtime.stage());
        const rt::Rectangle text = field->getBounds(&runtime.stage());
        EXPECT_TRUE(over.intersects(text)) << "the button lies over the text";
        // Where the link's words are in the field's final layout (its size, alignment and width set).
        const size_t at = field->text().find("Privacy Policy");
        ASSERT_NE(at, std::string::npos);
        auto first = field->getCharBoundaries(static_cast<int>(at));
        auto last = field->getCharBoundaries(static_cast<int>(at + std::string("Privacy Policy").size() - 1));
        ASSERT_TRUE(first && last);
        const rt::Point wordsStart = field->localToGlobal({first->x, first->y});
        const rt::Point wordsEnd = field->localToGlobal({last->x + last->width, last->y + last->height});
        EXPECT_NEAR(over.x, wordsStart.x, 3) << "the button starts at the link's first letter";
        EXPECT_NEAR(over.y, wordsStart.y, 3);
        EXPECT_NEAR(over.x + over.width, wordsEnd.x, 12) << "and ends at its last";
        button->dispatchEvent(rt::MouseEvent(rt::MouseEvent::MOUSE_DOWN));
        EXPECT_EQ(panel->shown, 1);

        // The settings menu's way to the answers: a new answer is due to be reported.
        ctrl->setVal("int_agree", rt::Value(1));
        ctrl->setVal("int_callback", rt::Value(0));
        ctrl->gotoPopup("popup_consent");
        auto no = ctrl->getElementProperty("btn_no", "onPress");
        ASSERT_TRUE(no);
        ctrl->parseCmdList(no->toText());
        EXPECT_EQ(ctrl->getVal("int_callback").toText(), "1");
        EXPECT_EQ(ctrl->getVal("int_iba").toText(), "0");
        game::Assets::setLibrary(nullptr);
    }
    std::filesystem::remove_all(folder);
}

} // namespace
