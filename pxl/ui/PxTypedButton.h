#pragma once
#include "pxl/PxCamera.h"
#include "pxl/PxG.h"
#include "pxl/PxSprite.h"
#include "pxl/animation/PxAnimationController.h"
#include "pxl/graphics/PxGraphic.h"
#include "pxl/graphics/atlas/PxAtlas.h"
#include "pxl/graphics/atlas/PxNode.h"
#include "pxl/graphics/frames/PxFrame.h"
#include "pxl/graphics/frames/PxFramesCollection.h"
#include "pxl/graphics/frames/PxImageFrame.h"
#include "pxl/graphics/frames/PxTileFrames.h"
#include "pxl/input/IPxInput.h"
#include "pxl/input/PxInput.h"
#include "pxl/input/mouse/PxMouse.h"
#include "pxl/input/mouse/PxMouseButton.h"
#include "pxl/math/PxPoint.h"
#include "pxl/ui/PxButtonEvent.h"
#include "pxl/util/PxDestroyUtil.h"

#include "displaykit/display/Stage.h"
#include "displaykit/events/EventDispatcher.h"
#include "displaykit/events/MouseEvent.h"
#include "runtime/Class.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace pxl
{

// A clickable on-screen button: a sprite with three looks (normal, highlight, pressed) that follows
// the mouse over it, presses and releases with the listed mouse buttons and fires four events (up
// is the click, down, over, out), with an optional label sprite of type T drawn on top.
//
// The mouse is read in update; in addition the stage's "mouseUp" is heard, so a left click is
// reported the moment the button is released, between two update steps. The button's own input
// answers justPressed and friends like a key does.
//
// Made with rt::make: init() adds the stage listener; destroy() removes it.
template <typename T> class PxTypedButton : public PxSprite, public IPxInput
{
    RT_TEMPLATE_CLASS(PxTypedButton, PxSprite, "pxl.ui.PxTypedButton", T)

public:
    // Statuses; they index labelOffsets, labelAlphas and statusAnimations.
    static constexpr int32_t NORMAL = 0;
    static constexpr int32_t HIGHLIGHT = 1;
    static constexpr int32_t PRESSED = 2;
    // Three frames of 80 × 20 stacked: normal, highlight, pressed.
    static constexpr const char* BUTTON_GRAPHIC = "pxl/images/ui/button.png";

    // Label position relative to the button, per status (pooled points owned by the button).
    std::vector<PxPoint*> labelOffsets;
    // Label alpha factor per status.
    std::vector<double> labelAlphas{0.8, 1.0, 0.5};
    std::vector<std::string> statusAnimations{"normal", "highlight", "pressed"};
    // A mouse button already held when the pointer arrives presses the button.
    bool allowSwiping = true;
    // -1 left, -2 middle, -3 right; other values are skipped.
    std::vector<int32_t> mouseButtons{PxMouseButton::LEFT};
    // Screen pixels the pointer may move from where its button went down before the press is
    // dropped; infinity switches the limit off.
    double maxInputMovement = std::numeric_limits<double>::infinity();
    std::shared_ptr<PxButtonEvent> onUp;
    std::shared_ptr<PxButtonEvent> onDown;
    std::shared_ptr<PxButtonEvent> onOver;
    std::shared_ptr<PxButtonEvent> onOut;
    std::shared_ptr<PxInput<int32_t>> input;
    // The mouse button whose fresh press pressed the button.
    std::shared_ptr<IPxInput> currentInput;
    // The status whose look was last shown (-1: none yet).
    int32_t lastStatus = -1;

    explicit PxTypedButton(rt::MakeToken, double X = 0, double Y = 0, std::function<void()> onClick = nullptr)
        : PxSprite(X, Y)
    {
        labelOffsets = {PxPoint::get(0, 0), PxPoint::get(0, 0), PxPoint::get(0, 1)};
        loadDefaultGraphic();
        onUp = std::make_shared<PxButtonEvent>(std::move(onClick));
        onDown = std::make_shared<PxButtonEvent>();
        onOver = std::make_shared<PxButtonEvent>();
        onOut = std::make_shared<PxButtonEvent>();
        set_status(NORMAL);
        scrollFactor->set(0, 0);
        input = std::make_shared<PxInput<int32_t>>(0);
    }

    void init() override
    {
        PxSprite::init();
        if (auto stage = PxG::get_stage())
        {
            stage->addEventListener(displaykit::MouseEvent::MOUSE_UP, upListener());
            stage_ = stage;
        }
    }

    void loadDefaultGraphic() { loadGraphic(BUTTON_GRAPHIC, true, 80, 20); }

    void graphicLoaded() override
    {
        PxSprite::graphicLoaded();
        setupAnimation("normal", 0);
        setupAnimation("highlight", 1);
        setupAnimation("pressed", 2);
    }

    // One looped one-frame look under the name, the frame capped at the last one.
    void setupAnimation(const std::string& name, int32_t frameIndex)
    {
        frameIndex = std::min(frameIndex, numFrames - 1);
        if (this->animation)
            this->animation->add(name, {frameIndex});
    }

    void update(double elapsed) override
    {
        PxSprite::update(elapsed);
        if (visible)
        {
            updateButton();
            if (lastStatus != status_)
            {
                updateStatusAnimation();
                lastStatus = status_;
            }
        }
        if (input)
            input->update();
    }

    void draw() override
    {
        PxSprite::draw();
        if (_spriteLabel && _spriteLabel->visible)
        {
            _spriteLabel->set_cameras(get_cameras());
            _spriteLabel->draw();
        }
    }

    // A label that lives on gets a scroll-factor point of its own: the shared one goes with the
    // button.
    ~PxTypedButton() override
    {
        if (label_)
            detachScrollFactor(*label_);
    }

    void destroy() override
    {
        if (label_)
        {
            // The label shares the button's scroll factor: it gets its own again, so its destroy
            // gives back its own point and not the one the button still holds.
            detachScrollFactor(*label_);
            PxDestroyUtil::destroy(label_);
            set_label(nullptr);
        }
        _spriteLabel = nullptr;
        onUp = PxDestroyUtil::destroy(onUp);
        onDown = PxDestroyUtil::destroy(onDown);
        onOver = PxDestroyUtil::destroy(onOver);
        onOut = PxDestroyUtil::destroy(onOut);
        for (PxPoint*& p : labelOffsets)
            p = PxDestroyUtil::put(p);
        labelOffsets.clear();
        labelAlphas.clear();
        currentInput = nullptr;
        input = nullptr;
        if (auto stage = stage_.lock())
            stage->removeEventListener(displaykit::MouseEvent::MOUSE_UP, upListener());
        stage_.reset();
        PxSprite::destroy();
    }

    double set_x(double value) override
    {
        PxSprite::set_x(value);
        updateLabelPosition();
        return x_;
    }

    double set_y(double value) override
    {
        PxSprite::set_y(value);
        updateLabelPosition();
        return y_;
    }

    double set_alpha(double value) override
    {
        PxSprite::set_alpha(value);
        updateLabelAlpha();
        return alpha_;
    }

    int32_t get_status() const { return status_; }
    int32_t set_status(int32_t value)
    {
        status_ = value;
        updateLabelAlpha();
        return status_;
    }

    const std::shared_ptr<T>& get_label() const { return label_; }
    // The label takes the button's scroll-factor point as its own (the very object), so a later
    // change of the button's scroll factor reaches it; it is placed at the status offset.
    std::shared_ptr<T> set_label(std::shared_ptr<T> value)
    {
        if (label_ && label_ != value)
            detachScrollFactor(*label_);
        if (value && scrollFactor && value->scrollFactor != scrollFactor)
        {
            PxDestroyUtil::put(value->scrollFactor);
            value->scrollFactor = scrollFactor;
        }
        label_ = value;
        _spriteLabel = value;
        updateLabelPosition();
        return value;
    }

    bool get_justReleased() const override { return input && input->get_justReleased(); }
    bool get_released() const override { return input && input->get_released(); }
    bool get_pressed() const override { return input && input->get_pressed(); }
    bool get_justPressed() const override { return input && input->get_justPressed(); }

    void updateButton()
    {
        const bool overlap = checkMouseOverlap();
        if (currentInput && currentInput->get_justReleased() && overlap)
            onUpHandler();
        if (status_ != NORMAL && (!overlap || (currentInput && currentInput->get_justReleased())))
            onOutHandler();
    }

    // Every camera and every listed mouse button is tried: one update may change the status
    // more than once.
    bool checkMouseOverlap()
    {
        bool overlap = false;
        const auto list = get_cameras();
        if (!list || !PxG::mouse)
            return false;
        // Handlers run inside the loops and may change either list: each loop goes over the list as
        // it was when the loop began.
        const ListCopy<std::shared_ptr<PxCamera>> cams(*list);
        for (const auto& camera : cams)
            for (int32_t id : ListCopy<int32_t>(mouseButtons))
            {
                const auto button = PxMouseButton::getByID(id);
                if (button && checkInput(*PxG::mouse, button, button->justPressedPosition, camera))
                    overlap = true;
            }
        return overlap;
    }

    bool checkTouchOverlap() { return false; }

    bool checkInput(const PxPointer& pointer, const std::shared_ptr<IPxInput>& pointerInput,
                    PxPoint* justPressedPosition, const std::shared_ptr<PxCamera>& camera)
    {
        if (maxInputMovement != std::numeric_limits<double>::infinity() && justPressedPosition)
        {
            PxPoint* screen = pointer.getScreenPosition(PxG::camera, PxPoint::weak());
            if (justPressedPosition->distanceTo(screen) > maxInputMovement && pointerInput == currentInput)
            {
                currentInput = nullptr;
                return false;
            }
        }
        pointer.getWorldPosition(camera, _point);
        if (overlapsPoint(_point, true, camera))
        {
            updateStatus(pointerInput);
            return true;
        }
        return false;
    }

    void updateStatus(const std::shared_ptr<IPxInput>& pointerInput)
    {
        if (pointerInput->get_justPressed())
        {
            currentInput = pointerInput;
            onDownHandler();
        }
        else if (status_ == NORMAL)
        {
            if (allowSwiping && pointerInput->get_pressed())
                onDownHandler();
            else
                onOverHandler();
        }
    }

    void onUpHandler()
    {
        set_status(NORMAL);
        if (input)
            input->release();
        currentInput = nullptr;
        if (onUp)
            onUp->fire();
    }

    void onDownHandler()
    {
        set_status(PRESSED);
        if (input)
            input->press();
        if (onDown)
            onDown->fire();
    }

    void onOverHandler()
    {
        if (!PxG::mouse || !PxG::mouse->enabled)
        {
            set_status(NORMAL);
            return;
        }
        set_status(HIGHLIGHT);
        if (onOver)
            onOver->fire();
    }

    void onOutHandler()
    {
        set_status(NORMAL);
        if (input)
            input->release();
        if (onOut)
            onOut->fire();
    }

    // The stage's "mouseUp" (left button only): the pointer is not tested, the button was under
    // it at its last update.
    void onUpEventListener(displaykit::Event&)
    {
        if (visible && exists && active && status_ == PRESSED)
            onUpHandler();
    }

    // A status outside the list passes no name, which stops the current animation.
    void updateStatusAnimation()
    {
        if (!this->animation)
            return;
        if (status_ < 0 || status_ >= static_cast<int32_t>(statusAnimations.size()))
            this->animation->play(std::nullopt);
        else
            this->animation->play(statusAnimations[static_cast<size_t>(status_)]);
    }

    // Runs only from set_x, set_y and set_label: a status change alone does not move the label.
    void updateLabelPosition()
    {
        if (!_spriteLabel || status_ < 0 || status_ >= static_cast<int32_t>(labelOffsets.size()) ||
            !labelOffsets[status_])
            return;
        const double baseX = pixelPerfectPosition ? std::floor(x_) : x_;
        const double baseY = pixelPerfectPosition ? std::floor(y_) : y_;
        _spriteLabel->set_x(baseX + labelOffsets[status_]->get_x());
        _spriteLabel->set_y(baseY + labelOffsets[status_]->get_y());
    }

    void updateLabelAlpha()
    {
        if (!_spriteLabel || status_ < 0 || status_ >= static_cast<int32_t>(labelAlphas.size()))
            return;
        _spriteLabel->set_alpha(alpha_ * labelAlphas[status_]);
    }

    // Copies the button's graphic, and the label's, into the atlas and shows the packed frames.
    // The button's frames must be a tile collection.
    bool stampOnAtlas(PxAtlas& atlas)
    {
        if (!graphic_)
            return false;
        const auto node = atlas.addNode(graphic_->bitmap, graphic_->key);
        if (!node)
            return false;
        const auto tiles = std::dynamic_pointer_cast<PxTileFrames>(frames_);
        if (!tiles || !tiles->tileSize)
            return false;
        PxPoint* size = PxPoint::get(tiles->tileSize->get_x(), tiles->tileSize->get_y());
        set_frames(node->getTileFrames(size));
        size->put();
        if (!_spriteLabel)
            return true;
        const auto& labelGraphic = _spriteLabel->get_graphic();
        if (!labelGraphic)
            return false;
        const auto labelNode = atlas.addNode(labelGraphic->bitmap, labelGraphic->key);
        if (labelNode)
            _spriteLabel->set_frames(labelNode->getImageFrame());
        return labelNode != nullptr;
    }

    // The same object as label, seen as a plain sprite.
    const std::shared_ptr<PxSprite>& get_spriteLabel() const { return _spriteLabel; }

protected:
    std::shared_ptr<T> label_;
    std::shared_ptr<PxSprite> _spriteLabel;
    int32_t status_ = NORMAL;

private:
    // A copy of a list, held inline while it is short (as the lists of cameras and mouse buttons a
    // button goes over in each update are), so that taking it allocates nothing.
    template <typename E, size_t Inline = 4> class ListCopy
    {
    public:
        explicit ListCopy(const std::vector<E>& from) : size_(from.size())
        {
            if (size_ <= Inline)
                std::copy(from.begin(), from.end(), inline_.begin());
            else
                heap_ = from;
        }
        const E* begin() const { return size_ <= Inline ? inline_.data() : heap_.data(); }
        const E* end() const { return begin() + size_; }

    private:
        size_t size_;
        std::array<E, Inline> inline_{};
        std::vector<E> heap_;
    };

    displaykit::EventListener upListener()
    {
        return displaykit::EventListener::bind(weak_from_this(), &PxTypedButton::onUpEventListener);
    }

    // A label leaving the button keeps its place on the screen with a scroll-factor point of its own.
    void detachScrollFactor(PxSprite& label)
    {
        if (scrollFactor && label.scrollFactor == scrollFactor)
            label.scrollFactor = PxPoint::get(scrollFactor->get_x(), scrollFactor->get_y());
    }

    std::weak_ptr<displaykit::Stage> stage_;
};

} // namespace pxl
