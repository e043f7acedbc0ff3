// The dress-up scene: the makeup carried over, the category bar, the column's dress-up form
// with its flights, the completion, the final look, home and the shared picture.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Files.h"
#include "engine/Image.h"
#include "harness/ScratchFolder.h"
#include "level/LevelScreen.h"
#include "wardrobe/WardrobeMotions.h"
#include "wardrobe_fixture.h"

namespace wardrobe_test {
namespace {

// Tests call start() themselves instead of having SetUp do it, because some must first boot and
// then set choices or add a layout for the scene to read as it opens.
class DressupTest : public WardrobeTest {
  protected:
    DressupView* start() {
        scene = dressup();
        return scene;
    }
    ItemColumn& column() { return scene->column; }
    // Counts from 1 as the picture names do: thumb(2) is thumbItems[1] and shows an "Iteam_2"
    // picture.
    engine::MenuImageItem* thumb(int n) { return column().thumbItems[std::size_t(n - 1)]; }
    // The first wait lets a flight begun just before land and release the tap lock; the second
    // lets the new column settle before its thumbnails are tapped.
    void openCategory(int c) {
        step(0.55s);
        tapNode(scene->mainButtons[c]);
        step(0.55s);
    }
    // The copy in flight for category c carries the tag base + 1 + c. The result is null once it
    // has landed or been removed.
    engine::Node* flight(int c) { return findByTag(ItemColumn::kFlightTagBase + 1 + c); }
    DressupView* scene = nullptr;
};

TEST_F(DressupTest, WearsTheMakeupChosenInLevelThree) {
    boot(); // the launch clears the choices
    const int choices[] = {2, 3, 4, 1, 5, 2, 6};
    for (int c = 0; c < 7; ++c)
        MakeupIteamDefault[c] = choices[c];
    ASSERT_NE(start(), nullptr);
    // Makeup category 0 becomes dress-up category 0, while choices 1 to 6 dress the face layers
    // below. File names count categories from 1, hence BigImage_1 for category 0.
    EXPECT_EQ(DressupIteamDefault[0], 2);
    EXPECT_EQ(scene->bigImages[0]->textureFile(), "DV_BigImage_1_Iteam_2.png");
    struct Layer {
        engine::Sprite* sprite;
        const char* file;
        int z;
    };
    for (Layer layer :
         {Layer{scene->eyes.leftEye, "DV_EyeBall_3.png", 0},
          Layer{scene->eyes.rightEye, "DV_EyeBall_3.png", 0}, Layer{scene->blush, "DV_EyeBlush_4.png", 0},
          Layer{scene->eyeLashes, "DV_EyeLash_1.png", 0}, Layer{scene->eyeShadow, "DV_EyeShadow_5.png", 0},
          Layer{scene->lips, "DV_Lip_2.png", 0}, Layer{scene->earring, "DV_Earring_6.png", 4}}) {
        EXPECT_EQ(layer.sprite->textureFile(), layer.file);
        EXPECT_EQ(layer.sprite->localZOrder(), layer.z) << layer.file;
    }
    EXPECT_FLOAT_EQ(scene->eyeShadow->scaleX(), 1.1f);
    EXPECT_EQ(scene->earring->position(), engine::Point(377, 774));
    // Nodes of equal z are drawn in order of arrival. Category 4 and the earring both have 4, so
    // the order in which the scene sets them decides which one is on top.
    const int z[] = {3, 1, 2, 1, 4, 1, 2};
    for (int c = 0; c < 7; ++c)
        EXPECT_EQ(scene->bigImages[c]->localZOrder(), z[c]);
    // Category 4 was given its z after the earring's: drawn above it.
    EXPECT_GT(scene->bigImages[4]->arrivalOrder(), scene->earring->arrivalOrder());
    // The tall-phone squeeze: the layer at 0.8, the background stretched back, the toolbar lower.
    EXPECT_FLOAT_EQ(scene->scaleY(), 0.8f);
    // 0.8 * 1.25 = 1, so the background keeps its full height inside the squeezed layer.
    EXPECT_FLOAT_EQ(scene->background->scaleY(), 1.25f);
    EXPECT_FLOAT_EQ(scene->toolbar()->position().y, 100);
    EXPECT_EQ(scene->toolbar()->localZOrder(), 10000);
}

TEST_F(DressupTest, TheInstructionVoiceSpeaksAfterSevenTenthsOfASecond) {
    open<DressupView>(4);
    // The two steps bracket the delay: silent at 0.6 s, spoken exactly once by 0.8 s.
    step(0.6s);
    EXPECT_EQ(played(DressupView::kInstruction), 0);
    step(0.2s);
    EXPECT_EQ(played(DressupView::kInstruction), 1);
}

TEST_F(DressupTest, TheBarOpensItsCategoriesAndMarksTheOpenOne) {
    ASSERT_NE(start(), nullptr);
    for (int c = 0; c < 7; ++c) {
        // Tags here are the category index itself, 0 to 6, where the makeup strip's start at 1001.
        EXPECT_EQ(scene->mainButtons[c]->tag(), c);
        EXPECT_EQ(scene->mainMenus[c]->localZOrder(), 500);
    }
    EXPECT_EQ(scene->mainMenus[2]->position(), engine::Point(70, 700));
    EXPECT_NE(scene->mainButtons[0]->actionByTag(kWobbleActionTag), nullptr);
    openCategory(3);
    EXPECT_EQ(column().whichSubPanel, 3);
    EXPECT_EQ(column().subPanelBackground->textureFile(), "DV_SubPanel.png");
    EXPECT_EQ(column().subPanelBackground->localZOrder(), 500);
    EXPECT_EQ(thumb(2)->textureFile(), "DV_ThumbImage_4_Iteam_2.png");
    EXPECT_FLOAT_EQ(thumb(1)->scaleX(), 1.0f); // no tall-phone widening here
    EXPECT_NE(scene->mainButtons[3]->actionByTag(kWobbleActionTag), nullptr);
    EXPECT_EQ(scene->mainButtons[0]->numberOfRunningActions(), 0u);
    // Stopping the wobble is not enough: it can end at any angle, so the rotation has to be set
    // back as well.
    EXPECT_EQ(scene->mainButtons[0]->rotation(), 0);
    EXPECT_TRUE(logs().contains("Tag : 3"));
    EXPECT_TRUE(logs().contains("SubPanel_GapBetweenTwoItem After Padding : "));
}

TEST_F(DressupTest, APickFliesOntoTheGirlAndLands) {
    ASSERT_NE(start(), nullptr);
    // Measured before the tap and in the scene's space, because the flying copy is a child of the
    // scene and not of the column.
    engine::Point from = scene->convertToNodeSpace(worldCentreOf(thumb(2)));
    tapNode(thumb(2));
    engine::Node* copy = flight(0);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->localZOrder(), 500);
    EXPECT_EQ(copy->parent(), scene);
    EXPECT_EQ(copy->textureFile(), "DV_BigImage_1_Iteam_2.png");
    // The tolerances leave room for a flight that has already begun to move and grow.
    EXPECT_NEAR(copy->scaleX(), 0.5f, 0.05f);
    EXPECT_NEAR(copy->position().x, from.x, 20);
    EXPECT_NE(thumb(2)->actionByTag(kPulseActionTag), nullptr);
    EXPECT_EQ(DressupIteamDefault[0], 0); // not until it lands
    step(0.25s);
    engine::Point target = scene->bigImages[0]->position();
    EXPECT_LT(std::abs(copy->position().x - target.x), std::abs(from.x - target.x));
    step(0.3s);
    EXPECT_EQ(flight(0), nullptr);
    EXPECT_EQ(DressupIteamDefault[0], 2);
    // Category 0 is shared with the makeup scene, so the landing writes the choice into both
    // arrays.
    EXPECT_EQ(MakeupIteamDefault[0], 2);
    EXPECT_EQ(scene->bigImages[0]->textureFile(), "DV_BigImage_1_Iteam_2.png");
    EXPECT_EQ(played("MV_MainPanel_Sound1.mp3"), 1);
    EXPECT_TRUE(logs().contains("W_panel : 1"));
    EXPECT_EQ(scene->completion.var_done_btn, 1);
    // The completion counts categories from 1, so category 0 is entry 1 here, as in the logged
    // "W_panel : 1".
    EXPECT_FALSE(scene->completion.isCategoryUndone[1]);
    EXPECT_EQ(particlesOf("MV_ToolCompleteParticle.plist"), 1);
    EXPECT_EQ(column().itemParticle->parent(), scene);
    // The pulsing thumbnail takes no tap, so it cannot be taken off until it rests again.
    tapNodeLater(thumb(2));
    EXPECT_EQ(DressupIteamDefault[0], 2);
    // Opening the category again builds new thumbnails that do not pulse. Picking the item that is
    // already worn then takes it off, which sets the choice to 0 and shows the "Iteam_0" picture.
    openCategory(0);
    tapNode(thumb(2));
    EXPECT_EQ(DressupIteamDefault[0], 0);
    EXPECT_EQ(scene->bigImages[0]->textureFile(), "DV_BigImage_1_Iteam_0.png");
}

TEST_F(DressupTest, ATakeOffDuringAFlightRemovesTheCopy) {
    boot();
    // Item 3 must be worn beforehand. The choice changes only when a flight lands, so while item 4
    // is in the air a pick of item 3 still counts as taking it off.
    DressupIteamDefault[1] = 3;
    ASSERT_NE(start(), nullptr);
    openCategory(1);
    tapNode(thumb(4));
    ASSERT_NE(flight(1), nullptr);
    // The tap lock lasts as long as the flight; the take-off comes as the lock lifts.
    column().setIsTap();
    column().subLabelAction(thumb(3));
    EXPECT_EQ(flight(1), nullptr);
    EXPECT_EQ(DressupIteamDefault[1], 0);
    // Waits well past the time the flight would have landed; a landing left behind would write 4
    // over the 0.
    step(1s);
    EXPECT_EQ(DressupIteamDefault[1], 0);
    EXPECT_EQ(scene->bigImages[1]->textureFile(), "DV_BigImage_2_Iteam_0.png");
    EXPECT_EQ(countNodes([](const engine::Node& node) { return node.tag() == 3002; }), 0);
}

TEST_F(DressupTest, AFlightLandsOnItsOwnCategoryWhateverOpensMeanwhile) {
    ASSERT_NE(start(), nullptr);
    tapNode(thumb(3));
    // The flight must remember the category it started from. If the landing read whichSubPanel
    // instead, item 3 would go to category 5 and category 0 would stay bare.
    tapNode(scene->mainButtons[5]);
    EXPECT_EQ(column().whichSubPanel, 5);
    step(0.6s);
    EXPECT_EQ(DressupIteamDefault[0], 3);
    EXPECT_EQ(DressupIteamDefault[5], 0);
    EXPECT_EQ(scene->bigImages[0]->textureFile(), "DV_BigImage_1_Iteam_3.png");
}

TEST_F(DressupTest, NoneHidesTheItemAndKeepsTheChoice) {
    boot();
    DressupIteamDefault[2] = 4;
    ASSERT_NE(start(), nullptr);
    openCategory(2);
    // Opening the category made sounds of its own; they are dropped so that the comparison below
    // sees the tap alone.
    audio().clear();
    // In category 2 the first thumbnail means "none". It hides the picture at once, with no
    // flight, leaves choice 4 in place and does not count towards completion.
    tapNode(thumb(1));
    EXPECT_FALSE(scene->bigImages[2]->isVisible());
    EXPECT_EQ(DressupIteamDefault[2], 4);
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"MV_Tap_Button.mp3"});
    EXPECT_EQ(flight(2), nullptr);
    EXPECT_EQ(scene->completion.var_done_btn, 0);
}

TEST_F(DressupTest, SevenFirstPicksMakeTheDoneButtonPulseOnce) {
    ASSERT_NE(start(), nullptr);
    for (int c = 0; c < 7; ++c) {
        openCategory(c);
        tapNode(thumb(2));
        step(0.6s);
    }
    EXPECT_EQ(scene->completion.var_done_btn, 7);
    // The button's pulse and the particle follow the seventh landing with a delay, so they are
    // looked for about a second later.
    step(1.05s);
    EXPECT_NE(scene->doneSprite->actionByTag(kPulseActionTag), nullptr);
    EXPECT_EQ(particlesOf("PhaseCompleteParticle.plist"), 1);
    step(3s);
    // Still a single action after three more seconds: the pulse is not started a second time on
    // top of itself.
    EXPECT_EQ(scene->doneSprite->numberOfRunningActions(), 1u);
}

TEST_F(DressupTest, TheDoneTapEntersTheFinalLook) {
    ASSERT_NE(start(), nullptr);
    engine::Point done = scene->doneSprite->position();
    EXPECT_NEAR(done.x, 708, 1e-3);
    // 964 + 1.3 * 44 = 1021.2; the share button takes over this same place below.
    EXPECT_NEAR(done.y, 964 + 1.3 * 44, 1e-3);
    tapNode(scene->doneSprite);
    // The final look moves controls far off the screen instead of hiding them, so their visibility
    // remains free for the share hooks to switch.
    EXPECT_EQ(scene->doneSprite->position(), engine::Point(100000, 100000));
    EXPECT_EQ(scene->levelButton->position(), engine::Point(100000, 100000));
    EXPECT_EQ(scene->toolbar()->position(), engine::Point(100000, 100000));
    EXPECT_EQ(scene->mainMenus[6]->position(), engine::Point(100000, 100000));
    EXPECT_EQ(column().subPanelBackground->position(), engine::Point(100000, 100000));
    // The share button is parked too until the entrance is over. Only then does it take the done
    // button's old place, with home 100 to its left.
    EXPECT_EQ(scene->shareSprite->position(), engine::Point(100000, 100000));
    step(0.55s);
    EXPECT_NEAR(scene->homeSprite->position().x, 608, 1e-3);
    EXPECT_EQ(scene->shareSprite->position(), done);
}

TEST_F(DressupTest, TheShareHooksHideEveryControlAndShowItAgain) {
    ASSERT_NE(start(), nullptr);
    std::vector<engine::Node*> controls = {scene->doneSprite,           scene->toolbar(),
                                           column().subPanelBackground, column().subPrevMenu,
                                           column().subNextMenu,        column().subCloseMenu};
    for (int c = 0; c < 7; ++c)
        controls.push_back(scene->mainMenus[c]);
    // The hooks change visibility and leave positions alone. The girl's body and clothes must stay
    // visible, since they are what the shared picture is for.
    scene->hideOnShare();
    for (engine::Node* control : controls)
        EXPECT_FALSE(control->isVisible());
    EXPECT_TRUE(scene->body->isVisible());
    EXPECT_TRUE(scene->bigImages[0]->isVisible());
    scene->showOnShare();
    for (engine::Node* control : controls)
        EXPECT_TRUE(control->isVisible());
}

TEST_F(DressupTest, TheFinalLookWorksWithTheColumnClosed) {
    ASSERT_NE(start(), nullptr);
    // With the column closed there is no open panel to hide or move. The hooks and the done tap
    // must cope with that and still bring the share button in.
    tapNode(column().subCloseItem);
    ASSERT_FALSE(column().isOpen());
    scene->hideOnShare();
    scene->showOnShare();
    tapNode(scene->doneSprite);
    step(0.55s);
    EXPECT_NE(scene->shareSprite->position(), engine::Point(100000, 100000));
}

TEST_F(DressupTest, HomeLeavesForTheLevelSelectScreen) {
    ASSERT_NE(start(), nullptr);
    tapNode(scene->doneSprite);
    step(0.55s);
    tapNode(scene->homeSprite);
    // One step below full opacity cannot be seen by eye, yet it marks the button as taken: a tap
    // that finds 254 does nothing.
    EXPECT_EQ(scene->homeSprite->opacity(), 254);
    tapNode(scene->homeSprite); // the opacity lock: nothing more
    step(1.6s);
    EXPECT_NE(screen<LevelScreen>(), nullptr);
}

TEST_F(DressupTest, AShortLayoutListLeavesTheBarAndColumnEmptyWhereItEnds) {
    harness::ScratchFolder scratch;
    // Three bar buttons and thumbnails for Label1 alone. The label number is the category index,
    // so category 1 gets two thumbnails and category 0, opened at the start, gets none.
    scratch.write("DressUpConfig.plist", R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>MainPanel</key><dict><key>TotalObject</key><integer>3</integer></dict>
<key>SubPanel</key><dict><key>Labels</key><dict>
<key>Label1</key><dict><key>TotalObject</key><integer>2</integer></dict>
</dict></dict>
</dict></plist>)");
    // The folder has to be added before start(), because the scene takes its layout while it is
    // being built.
    addAssetFolder(scratch.path());
    ASSERT_NE(start(), nullptr);
    EXPECT_EQ(scene->mainPanelTotal, 3);
    EXPECT_EQ(scene->bigImages[3], nullptr);
    ASSERT_TRUE(column().isOpen());
    EXPECT_TRUE(column().thumbItems.empty());
    column().CreateSubPanel(1);
    ASSERT_EQ(column().thumbItems.size(), 2u);
    // No "AtATimeVisible": one thumbnail a page.
    EXPECT_EQ(column().SubPanel_TotalItemCanAdjust, 1);
    column().subLabelAction(thumb(1));
    step(0.6s);
    // Thumbnail 1 is an ordinary item in category 1, so it flies and is recorded, unlike the
    // "none" of category 2.
    EXPECT_EQ(DressupIteamDefault[1], 1);
    // Categories run from 0 to 6. An index past the end must leave the open column as it was, so
    // whichSubPanel stays at 1.
    column().CreateSubPanel(7); // no such category
    EXPECT_EQ(column().whichSubPanel, 1);
    tapNode(scene->doneSprite);
    scene->hideOnShare();
    scene->showOnShare();
    // Gives delayed work time to run against the short layout, where entries such as bigImages[3]
    // are null.
    step(13s);
}

class DressupShareTest : public DressupTest {
  protected:
    std::string picturePath() const { return engine::Files::writablePath() + "Image_Save.png"; }
    void reachShare() {
        ASSERT_NE(start(), nullptr);
        tapNode(scene->doneSprite);
        step(0.55s);
        // Reading the host calls also empties the record, so later comparisons see only what
        // sharing itself sends.
        hostCalls();
    }
};

TEST_F(DressupShareTest, ThePictureIsWrittenBeforeTheHostIsToldAndHoldsNoControl) {
    // The old file is plain text and would not load as a PNG, so a picture that loads below proves
    // that it was replaced before the host was told.
    std::ofstream(picturePath()) << "an earlier picture";
    reachShare();
    engine::Point shareAt = scene->shareSprite->position();
    engine::Point homeAt = scene->homeSprite->position();
    tapNode(scene->shareSprite);
    EXPECT_EQ(hostCalls(), std::vector<std::string>{"SaveImageAndroidJNI(Image_Save.png)"});
    std::optional<engine::Image> picture = engine::Image::loadPng(picturePath());
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(picture->width(), 768);
    EXPECT_EQ(picture->height(), 1112);
    // Where home and share stand the picture shows what lies beneath them, not their colours.
    auto near = [](engine::Rgba pixel, engine::Rgba colour) {
        // The channel differences are added up, alpha left out; a sum under 40 counts as the same
        // colour even after slight blending.
        return std::abs(pixel.r - colour.r) + std::abs(pixel.g - colour.g) + std::abs(pixel.b - colour.b) <
               40;
    };
    for (auto [at, colour] : {std::pair{shareAt, engine::Rgba{0x42, 0xa5, 0xf5, 255}},
                              std::pair{homeAt, engine::Rgba{0xef, 0x53, 0x50, 255}}}) {
        // Image rows count from the top and scene heights from the bottom, so a button at height
        // 1021 is looked up in row 1111 - 1021 = 90.
        engine::Rgba pixel = picture->pixel(int(at.x), 1111 - int(at.y));
        EXPECT_FALSE(near(pixel, colour)) << at.x << "," << at.y;
    }
    // The girl is drawn unsqueezed: her body's centre sits where the layout puts it.
    engine::Point body = scene->body->position();
    EXPECT_NE(picture->pixel(int(body.x), 1111 - int(body.y)).a, 0);
    EXPECT_TRUE(scene->shareSprite->isVisible());
    // The squeeze is lifted for the picture alone and must be back on screen straight after it.
    EXPECT_FLOAT_EQ(scene->scaleY(), 0.8f);
}

TEST_F(DressupShareTest, TouchesWaitTwoAndAHalfSecondsThenShareAgain) {
    reachShare();
    tapNode(scene->shareSprite);
    EXPECT_EQ(scene->shareSprite->opacity(), 254);
    EXPECT_FALSE(scene->isKeypadEnabled());
    // Drops the first share's host call, so that an empty list further down means the second tap
    // was ignored.
    hostCalls();
    step(2.0s);
    tapNode(scene->shareSprite);
    EXPECT_EQ(hostCalls(), std::vector<std::string>{});
    // The keypad comes back sooner than the button: at 2.0 s it is on again while the share tap is
    // still refused. The next step reaches 2.6 s, just past the button's wait.
    EXPECT_TRUE(scene->isKeypadEnabled());
    step(0.6s);
    EXPECT_EQ(scene->shareSprite->opacity(), 255);
    tapNode(scene->shareSprite);
    EXPECT_EQ(hostCalls(), std::vector<std::string>{"SaveImageAndroidJNI(Image_Save.png)"});
}

TEST_F(DressupShareTest, AFailedSaveSharesNothing) {
    reachShare();
    // A folder standing at the picture's path makes the write fail. The host must then hear
    // nothing, since it would be sent to a picture that does not exist.
    std::filesystem::create_directories(picturePath());
    tapNode(scene->shareSprite);
    EXPECT_EQ(hostCalls(), std::vector<std::string>{});
    EXPECT_TRUE(logs().contains("The picture could not be saved; nothing is shared"));
}

} // namespace
} // namespace wardrobe_test
