/*
 * Maps a level number to a new activity scene, with null telling the caller that no activity has
 * that number.
 */
#include "navigation/LevelScenes.h"

#include "hair_salon/HairSalon.h"
#include "spa/SpaView.h"
#include "wardrobe/DressupView.h"
#include "wardrobe/MakeUpView.h"

engine::Scene* levelScene(int level) {
    switch (level) {
    case 1:
        return HairSalon::scene();
    case 2:
        return SpaView::scene();
    case 3:
        return MakeUpView::scene();
    case 4:
        return DressupView::scene();
    default:
        return nullptr;
    }
}
