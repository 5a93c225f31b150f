// The open egg shop, drawn offscreen at 1125×2048 by the software renderer and compared with
// the committed reference: owned, selected and locked eggs side by side.
// TINDRA_UPDATE_PICTURES=1 rewrites the reference.
#include "engine/nodes/menu.h"
#include "tests/scene/scene_picture.h"

namespace {
using ShopPictureTest = ScenePictureTest;

TEST_F(ShopPictureTest, TheOpenShopMatchesTheReference) {
    saveInt("money", 250);
    saveString("purchased", "0 3 7");
    saveInt("egg", 3);
    HelloWorld& s = launch({1125, 2048});
    tapNode(s.shopButton);
    frames(30);
    expectNextFrameLike("shop_reference.png");
}

}  // namespace
