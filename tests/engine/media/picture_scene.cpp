// The fixed scene of the picture test.
#include "picture_scene.h"

#include "engine/core/scene.h"
#include "engine/media/draw_node.h"
#include "engine/media/label.h"
#include "engine/media/scale9_sprite.h"
#include "engine/media/sprite.h"

namespace engine::testing {

namespace {

Sprite* framed(Node* parent, const char* frame, Vec2 at) {
    Sprite* sprite = Sprite::createWithSpriteFrameName(frame);
    sprite->setPosition(at);
    parent->addChild(sprite);
    return sprite;
}

void addSprites(Node* root) {
    // An opaque picture file, scaled up: drawn without blending.
    Sprite* background = Sprite::create("bg.png");
    background->setPosition(180, 480);
    background->setScale(5);
    root->addChild(background);

    framed(root, "square.png", Vec2(50, 580));
    Sprite* turned = framed(root, "square.png", Vec2(120, 580));
    turned->setRotation(30);
    turned->setColor(Color3B{255, 160, 160});
    framed(root, "arrow.png", Vec2(200, 580));
    Sprite* mirrored = framed(root, "arrow.png", Vec2(290, 580));
    mirrored->setFlippedX(true);
    mirrored->setOpacity(160);
    Sprite* rotatedArrow = framed(root, "arrow.png", Vec2(290, 520));
    rotatedArrow->setRotation(-90);
    rotatedArrow->setScale(1.5f, 0.75f);

    // Skewed: a rotated child of a stretched parent needs geometry.
    Node* stretched = Node::create();
    stretched->setPosition(80, 470);
    stretched->setScale(2, 1);
    root->addChild(stretched);
    framed(stretched, "square.png", Vec2())->setRotation(45);

    for (int i = 0; i < 5; ++i) {
        Sprite* glow = framed(root, "dot.png", Vec2(180 + i * 12, 420 + i * 6));
        glow->setBlendMode(BlendMode::Additive);
        glow->setColor(Color3B{255, 200, 60});
        glow->setScale(2);
    }
}

void addPanelAndLabels(Node* root, const char* fontPath) {
    Scale9Sprite* panel =
        Scale9Sprite::createWithSpriteFrameName("panel.png", Rect(12, 12, 24, 24));
    panel->setPreferredSize(Size(300, 150));
    panel->setPosition(180, 260);
    root->addChild(panel);

    Label* title = Label::createWithTTF("SHOP 12:34", fontPath, 44);
    title->enableShadow(Color4B(0, 0, 0, 160), Size(3, -3));
    title->enableOutline(Color4B(100, 103, 175, 255), 4);
    title->setPosition(180, 370);
    root->addChild(title);

    Label* boxed = Label::createWithTTF("MORE EGGS COMING SOON!", fontPath, 26, Size(260, 120),
                                        TextHAlignment::CENTER, TextVAlignment::CENTER);
    boxed->enableOutline(Color4B(100, 103, 175, 255), 3);
    boxed->setPosition(180, 260);
    root->addChild(boxed);

    Label* tinted = Label::createWithTTF("+60", fontPath, 30);
    tinted->setColor(Color3B{100, 103, 175});
    tinted->enableShadow(Color4B(0, 0, 0, 200), Size(2, -2), 3);
    tinted->setAnchorPoint(Vec2(0, 0.5f));
    tinted->setPosition(30, 150);
    root->addChild(tinted);
}

void addShapes(Node* root) {
    DrawNode* dot = DrawNode::create();
    dot->drawDot(Vec2(300, 150), 10, Color4F{0, 0, 0, 1});
    root->addChild(dot);

    DrawNode* outline = DrawNode::create();
    const std::vector<Vec2> rect = {{0, 60}, {100, 60}, {100, 0}, {0, 0}};
    outline->drawPolygon(rect, Color4F{0.5f, 0.4f, 0.3f, 0.3f}, 5, Color4F{1, 0, 0, 0.5f});
    outline->setPosition(130, 60);
    root->addChild(outline);
}

}  // namespace

Node* buildPictureScene(const char* fontPath) {
    Node* root = Node::create();
    root->setContentSize(Size(kPictureWidth, kPictureHeight));
    root->addChild(LayerColor::create(Color4B(40, 60, 120, 255), kPictureWidth, kPictureHeight));
    addSprites(root);
    addPanelAndLabels(root, fontPath);
    addShapes(root);
    // A translucent colour layer over part of everything.
    LayerColor* veil = LayerColor::create(Color4B(255, 255, 255, 60), kPictureWidth, 40);
    veil->setPosition(0, 20);
    root->addChild(veil);
    return root;
}

}  // namespace engine::testing
