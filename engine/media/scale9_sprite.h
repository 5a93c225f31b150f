// Scale9Sprite: a nine-slice sprite. The cap insets mark the centre of the frame's picture;
// corners keep their size, edges stretch along one axis and the centre along both, to fill
// the preferred size (which is the content size).
#pragma once

#include <string>

#include "engine/core/node.h"
#include "engine/media/sprite_frame.h"

namespace engine {

class Scale9Sprite : public Node {
public:
    // An empty nine-slice of zero size.
    static Scale9Sprite* create();
    // `capInsets`: the stretched centre, pixels of the frame's original size, origin top
    // left. An empty rectangle takes the middle third on both axes.
    static Scale9Sprite* createWithSpriteFrameName(const std::string& frameName,
                                                   const Rect& capInsets = Rect());
    static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets = Rect());

    // A missing frame logs one line naming it and leaves an empty node of zero size.
    bool init() override;
    bool initWithSpriteFrameName(const std::string& frameName, const Rect& capInsets);
    bool initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets);

    SpriteFrame* getSpriteFrame() const { return frame_.get(); }
    void setCapInsets(const Rect& capInsets) { capInsets_ = capInsets; }
    const Rect& getCapInsets() const { return capInsets_; }
    // The frame's own size.
    Size getOriginalSize() const;

    // The preferred size is the content size. Smaller than the caps, the caps shrink in
    // proportion and the centre vanishes.
    void setPreferredSize(const Size& size) { setContentSize(size); }
    Size getPreferredSize() const { return getContentSize(); }

    void draw(Renderer& renderer, const AffineTransform& transform) override;

private:
    RefPtr<SpriteFrame> frame_;
    Rect capInsets_;
};

}  // namespace engine
