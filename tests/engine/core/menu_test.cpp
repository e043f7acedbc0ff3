/*
 * Checks which touches a menu claims and what its items do with them. The fixture puts a listening
 * layer beneath a menu with one item; a tap then ends up either in fired, through the item's
 * callback, or in heard, through the layer's listener. The menu is asked first, and a touch it
 * claims stays hidden from the layer until it ends. The case tables alter the built scene before
 * the tap.
 */
#include "engine/Menu.h"

#include "engine/Layer.h"
#include "engine/MenuImageItem.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "engine/TouchListener.h"
#include "harness/EngineTest.h"

#include <gmock/gmock.h>

namespace engine {
namespace {

using harness::EngineTest;
using ::testing::ElementsAre;

// A screen as the game builds them: a scene, a layer that listens to touches itself, and a
// menu on the layer with one 100 x 40 item centred at (200, 300).
class MenuTest : public EngineTest {
  public: // the case tables reach in
    void SetUp() override {
        EngineTest::SetUp();
        scene = Scene::create();
        layer = Layer::create();
        scene->addChild(layer);
        TouchListener* listener = TouchListener::create();
        // Returning true claims the touch, so a tap that reaches the layer leaves two entries, one
        // for its start and one for its end.
        listener->onTouchBegan = [this](Touch*, Event*) {
            heard.push_back("layer began");
            return true;
        };
        listener->onTouchEnded = [this](Touch*, Event*) { heard.push_back("layer ended"); };
        director().eventDispatcher().addListenerWithSceneGraphPriority(listener, layer);
        item = makeItem("button");
        item->setPosition(200, 300);
        menu = Menu::create({item});
        layer->addChild(menu, 1);
        runScene(scene);
    }
    MenuImageItem* makeItem(const std::string& name) {
        Texture* normal = Texture::create(Image(100, 40, Rgba{255, 0, 0, 255}), name + ".png");
        Texture* selected = Texture::create(Image(100, 40, Rgba{0, 255, 0, 255}), name + "-down.png");
        return MenuImageItem::create(Sprite::createWithTexture(normal), Sprite::createWithTexture(selected),
                                     [this](MenuImageItem* tapped) { fired.push_back(tapped); });
    }

    // Plain pointers that own nothing: the nodes live as long as the tree or another reference
    // keeps them.
    Scene* scene = nullptr;
    Layer* layer = nullptr;
    Menu* menu = nullptr;
    MenuImageItem* item = nullptr;
    std::vector<std::string> heard;
    std::vector<MenuImageItem*> fired;
};

TEST_F(MenuTest, ATapOnAnItemFiresItAndTheLayerBeneathNeverSeesIt) {
    tap(Point(200, 300));
    EXPECT_THAT(fired, ElementsAre(item));
    EXPECT_TRUE(heard.empty());
    tap(Point(400, 300)); // beside the item: the menu lets it through
    EXPECT_THAT(heard, ElementsAre("layer began", "layer ended"));
    EXPECT_EQ(fired.size(), 1u);
}

TEST_F(MenuTest, TheItemShowsItsSelectedImageWhileHeldAndFiresOnlyOnReleaseOverIt) {
    touchBegan(Point(200, 300));
    EXPECT_TRUE(item->isSelected());
    EXPECT_FALSE(item->normalImage()->isVisible());
    EXPECT_TRUE(item->selectedImage()->isVisible());
    touchMoved(Point(600, 300));
    EXPECT_FALSE(item->isSelected());
    EXPECT_TRUE(item->normalImage()->isVisible());
    touchEnded(Point(600, 300));
    EXPECT_TRUE(fired.empty());
    EXPECT_TRUE(heard.empty()); // claimed by the menu all along

    // A finger that leaves the item and comes back selects it again: (210, 310) lies within 150 to
    // 250 and 280 to 320, so the release fires, once.
    touchBegan(Point(200, 300));
    touchMoved(Point(600, 300));
    touchMoved(Point(210, 310));
    touchEnded(Point(210, 310));
    EXPECT_THAT(fired, ElementsAre(item));
}

struct ClaimCase {
    const char* name;
    std::function<void(MenuTest&)> arrange;
    bool claims;
};

class MenuClaimTest : public MenuTest, public ::testing::WithParamInterface<ClaimCase> {};

TEST_P(MenuClaimTest, ClaimsOnlyWhenShownEnabledAndOverAnEnabledVisibleItem) {
    GetParam().arrange(*this);
    tap(Point(200, 300));
    EXPECT_EQ(fired.size(), GetParam().claims ? 1u : 0u) << GetParam().name;
    EXPECT_EQ(heard.size(), GetParam().claims ? 0u : 2u) << GetParam().name;
}

// Opacity plays no part in claiming, while hiding an ancestor does. In hiddenAncestor the hidden
// node is the listening layer itself, and its own listener still hears the tap. In pausedMenu only
// the menu stops listening, so the layer hears that tap too.
INSTANTIATE_TEST_SUITE_P(
    Cases, MenuClaimTest,
    ::testing::Values(
        ClaimCase{"plain", [](MenuTest&) {}, true},
        ClaimCase{"hiddenMenu", [](MenuTest& t) { t.menu->setVisible(false); }, false},
        ClaimCase{"hiddenAncestor", [](MenuTest& t) { t.layer->setVisible(false); }, false},
        ClaimCase{"disabledMenu", [](MenuTest& t) { t.menu->setEnabled(false); }, false},
        ClaimCase{"touchOff", [](MenuTest& t) { t.menu->setTouchEnabled(false); }, false},
        ClaimCase{"disabledItem", [](MenuTest& t) { t.item->setEnabled(false); }, false},
        ClaimCase{"hiddenItem", [](MenuTest& t) { t.item->setVisible(false); }, false},
        ClaimCase{"transparentItemStillCounts", [](MenuTest& t) { t.menu->setOpacity(0); }, true},
        ClaimCase{"scaleZeroItem", [](MenuTest& t) { t.item->setScale(0); }, false},
        ClaimCase{"scaleZeroMenu", [](MenuTest& t) { t.menu->setScale(0, 1); }, false},
        ClaimCase{"parkedFarAway", [](MenuTest& t) { t.item->setPosition(100000000, 100000000); }, false},
        ClaimCase{"pausedMenu", [](MenuTest& t) { t.menu->pause(); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct HitCase {
    const char* name;
    float scaleX, scaleY, rotation;
    Point point;
    bool hits;
};

class MenuHitTest : public MenuTest, public ::testing::WithParamInterface<HitCase> {};

// The point is judged in the item's own space, after undoing scale and rotation, against a half
// width of 50 and a half height of 20.
TEST_P(MenuHitTest, ItemsAreHitInTheirOwnSpace) {
    const HitCase& c = GetParam();
    item->setScale(c.scaleX, c.scaleY);
    item->setRotation(c.rotation);
    tap(c.point);
    EXPECT_EQ(fired.size(), c.hits ? 1u : 0u) << c.name;
}

// 245 is 45 from the centre: inside the half width of 50, but beyond the half height of 20 once
// the item is turned upright. Doubled, the half width is 100 and takes 95; halved, it is 25 and
// misses 40. A zero height misses even at the exact centre.
INSTANTIATE_TEST_SUITE_P(Cases, MenuHitTest,
                         ::testing::Values(HitCase{"insideTheWidth", 1, 1, 0, {245, 300}, true},
                                           HitCase{"aboveTheHeight", 1, 1, 0, {200, 325}, false},
                                           HitCase{"turnedUpright", 1, 1, 90, {200, 345}, true},
                                           HitCase{"turnedNoLongerWide", 1, 1, 90, {245, 300}, false},
                                           HitCase{"doubled", 2, 2, 0, {295, 300}, true},
                                           HitCase{"halved", 0.5f, 0.5f, 0, {240, 300}, false},
                                           HitCase{"mirrored", -1, 1, 0, {245, 300}, true},
                                           HitCase{"flatZeroHeight", 1, 0, 0, {200, 300}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The items cover x from 150 to 250 and from 170 to 270, so 210 lies in both; z 1 puts the added
// one in front.
TEST_F(MenuTest, TheFrontMostOfOverlappingItemsIsHit) {
    MenuImageItem* above = makeItem("above");
    above->setPosition(220, 300);
    menu->addChild(above, 1);
    tap(Point(210, 300));
    EXPECT_THAT(fired, ElementsAre(above));
}

TEST_F(MenuTest, TheCallbackMayRemoveTheMenuAndReplaceTheScene) {
    // The callback takes apart the menu that is still handling the touch, so the item and its menu
    // must outlive the call.
    item->setCallback([this](MenuImageItem* tapped) {
        fired.push_back(tapped);
        menu->removeFromParent();
        director().replaceScene(Scene::create());
    });
    tap(Point(200, 300));
    stepFrames(2);
    // The old nodes may be gone by now, so these checks compare only counts and addresses.
    EXPECT_EQ(fired.size(), 1u);
    EXPECT_NE(runningScene(), scene);
    EXPECT_EQ(director().eventDispatcher().listenerCount(), 0u);
}

TEST_F(MenuTest, OpacityCascadesFromTheMenuToItsItems) {
    menu->setOpacity(100);
    item->setOpacity(128);
    // 128 * 100 / 255 is about 50.2, kept as 50. The image inherits that value, and the item's own
    // 128 is unchanged.
    EXPECT_EQ(item->displayedOpacity(), 50);
    EXPECT_EQ(item->normalImage()->displayedOpacity(), 50);
    EXPECT_EQ(item->opacity(), 128);
}

TEST_F(MenuTest, AMenuIsAFullWindowNodePlacedByItsCorner) {
    EXPECT_EQ(menu->contentSize(), Size(768, 1024));
    EXPECT_EQ(menu->position(), Point(0, 0));
    EXPECT_TRUE(menu->ignoresAnchorPointForPosition());
    EXPECT_EQ(item->contentSize(), Size(100, 40));
    EXPECT_EQ(item->anchorPoint(), Point(0.5f, 0.5f));
    EXPECT_EQ(item->textureFile(), "button.png");
    // Moving the menu moves the item's centre from (200, 300) to (250, 200).
    menu->setPosition(50, -100);
    tap(Point(250, 200));
    EXPECT_EQ(fired.size(), 1u);
}

} // namespace
} // namespace engine
