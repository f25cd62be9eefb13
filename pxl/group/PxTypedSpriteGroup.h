#pragma once
#include "pxl/PxSprite.h"
#include "pxl/group/PxTypedGroup.h"
#include "pxl/group/PxTypedGroupBase.h"
#include "pxl/math/PxCallbackPoint.h"
#include "pxl/math/PxPoint.h"
#include "pxl/math/PxRect.h"
#include "pxl/util/PxDestroyUtil.h"
#include "runtime/Class.h"
#include "runtime/Make.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <unordered_set>
#include <vector>

namespace pxl
{

// A sprite that carries a group of sprites and makes them behave as the parts of one sprite.
//
// Members keep world coordinates; a member's place in the group is its offset from the group's
// position. add places a newcomer (moved by the group's position, alpha multiplied, scroll factor,
// cameras and clip rectangle taken over) and remove moves it back. Changes of the group reach the
// members relatively for x, y and angle (members keep their offsets and turn in place) and for
// alpha (scaled by new / old unless directAlpha); every other passed-on property is copied.
// offset, origin, scale and scrollFactor are callback points: each write copies the whole point to
// every member.
//
// The group has no picture of its own: the picture operations of the sprite do nothing, its width
// and height are the extent of its members, and drawing and updating go to the inner group. Kind
// SPRITEGROUP, so overlap tests and group walks see the members one by one.
template <typename T> class PxTypedSpriteGroup : public PxSprite, public IPxGroupHolder
{
    static_assert(std::is_base_of_v<PxSprite, T>, "sprite group members are sprites");
    RT_TEMPLATE_CLASS(PxTypedSpriteGroup, PxSprite, "pxl.group.PxTypedSpriteGroup", T)

public:
    using Group = PxTypedGroup<T>;
    using MemberList = typename Group::MemberList;
    using FloatTransform = std::function<void(T&, double)>;

    // Null once destroyed.
    std::shared_ptr<Group> group;
    // True: a change of alpha gives every member the group's new alpha.
    bool directAlpha = false;

    explicit PxTypedSpriteGroup(double X = 0, double Y = 0, int32_t MaxSize = 0)
        : PxSprite(X, Y, NoSpriteVars{})
    {
        PxTypedSpriteGroup::initVars();
        group = rt::make<Group>(MaxSize);
        _sprites = group->members;
    }

    // The four points are the group's own callback points, gone before the sprite's part is
    // destroyed: nothing of them goes back to a pool.
    ~PxTypedSpriteGroup() override
    {
        offset = nullptr;
        origin = nullptr;
        scale = nullptr;
        scrollFactor = nullptr;
    }

    // In place of the sprite's variables: kind SPRITEGROUP, the four callback points, no animation
    // controller and no drawing helpers. The motion points come from the object's part.
    void initVars() override
    {
        pxlType = PxType::SPRITEGROUP;
        pixelPerfectPosition = true;
        scrollFactor = PxDestroyUtil::put(scrollFactor);
        offsetPoint_ = std::make_unique<PxCallbackPoint>([this](PxPoint* p) { offsetCallback(p); });
        originPoint_ = std::make_unique<PxCallbackPoint>([this](PxPoint* p) { originCallback(p); });
        scalePoint_ = std::make_unique<PxCallbackPoint>([this](PxPoint* p) { scaleCallback(p); });
        scrollFactorPoint_ =
            std::make_unique<PxCallbackPoint>([this](PxPoint* p) { scrollFactorCallback(p); });
        offset = offsetPoint_.get();
        origin = originPoint_.get();
        scale = scalePoint_.get();
        scrollFactor = scrollFactorPoint_.get();
        scale->set(1, 1);
        scrollFactor->set(1, 1);
    }

    std::shared_ptr<PxTypedGroupBase> get_heldGroup() const override { return group; }

    // --- membership

    // Placed first, then added. A sprite that is already a member, or that a full group would
    // refuse, is returned unchanged and not placed.
    std::shared_ptr<T> add(std::shared_ptr<T> sprite)
    {
        if (!accepts(sprite, std::nullopt))
            return sprite;
        place(*sprite);
        return group->add(sprite);
    }

    std::shared_ptr<T> insert(int32_t position, std::shared_ptr<T> sprite)
    {
        if (!accepts(sprite, position))
            return sprite;
        place(*sprite);
        return group->insert(position, sprite);
    }

    // Places a newcomer (see place); a member, or a sprite a full group would refuse, is left as
    // it is, so that nothing is moved or faded twice.
    void preAdd(const std::shared_ptr<T>& sprite)
    {
        if (accepts(sprite, std::nullopt))
            place(*sprite);
    }

    // Moves the newcomer by the group's position, multiplies its alpha and gives it the group's
    // scroll factor, cameras and (when the group has one) clip rectangle.
    void place(T& sprite)
    {
        sprite.set_x(sprite.get_x() + x_);
        sprite.set_y(sprite.get_y() + y_);
        sprite.set_alpha(sprite.get_alpha() * alpha_);
        sprite.scrollFactor->set_x(scrollFactor->get_x());
        sprite.scrollFactor->set_y(scrollFactor->get_y());
        sprite.set_cameras(_cameras);
        if (clipRect_ != nullptr)
            giveClipRect(sprite,
                         PxRect::get(clipRect_->x - sprite.get_x() + x_, clipRect_->y - sprite.get_y() + y_,
                                     clipRect_->width, clipRect_->height));
    }

    // A member is moved back by the group's position and loses its cameras; anything else is
    // returned unchanged (null) and not moved.
    std::shared_ptr<T> remove(std::shared_ptr<T> sprite, bool splice = false)
    {
        if (!sprite || !isMember(sprite))
            return nullptr;
        sprite->set_x(sprite->get_x() - x_);
        sprite->set_y(sprite->get_y() - y_);
        sprite->set_cameras(nullptr);
        // The sprite keeps the rectangle it was given; the group no longer gives it back.
        givenClipRects_.erase(sprite->get_clipRect());
        return group->remove(sprite, splice);
    }

    // Neither sprite is moved or changed.
    std::shared_ptr<T> replace(std::shared_ptr<T> oldObject, std::shared_ptr<T> newObject)
    {
        return group ? group->replace(std::move(oldObject), std::move(newObject)) : nullptr;
    }

    // A sprite made anew is added by the inner group itself, without being placed.
    std::shared_ptr<T> recycle(rt::Class objectClass = nullptr,
                               const typename Group::Factory& objectFactory = nullptr, bool force = false)
    {
        return group ? group->recycle(objectClass, objectFactory, force) : nullptr;
    }

    void sort(const typename Group::SortFunction& function, int32_t order = PxSort::ASCENDING)
    {
        if (group)
            group->sort(function, order);
    }
    std::shared_ptr<T> getFirstAvailable(rt::Class objectClass = nullptr, bool force = false) const
    {
        return group ? group->getFirstAvailable(objectClass, force) : nullptr;
    }
    int32_t getFirstNull() const { return group ? group->getFirstNull() : -1; }
    std::shared_ptr<T> getFirstExisting() const { return group ? group->getFirstExisting() : nullptr; }
    std::shared_ptr<T> getFirstAlive() const { return group ? group->getFirstAlive() : nullptr; }
    std::shared_ptr<T> getFirstDead() const { return group ? group->getFirstDead() : nullptr; }
    int32_t countLiving() const { return group ? group->countLiving() : -1; }
    int32_t countDead() const { return group ? group->countDead() : -1; }
    std::shared_ptr<T> getRandom(int32_t startIndex = 0, int32_t length = 0) const
    {
        return group ? group->getRandom(startIndex, length) : nullptr;
    }
    typename Group::Iterator iterator(typename Group::Iterator::Filter filter = nullptr) const
    {
        return typename Group::Iterator(_sprites, std::move(filter));
    }
    void forEach(const typename Group::Function& function, bool recurse = false)
    {
        if (group)
            group->forEach(function, recurse);
    }
    void forEachAlive(const typename Group::Function& function, bool recurse = false)
    {
        if (group)
            group->forEachAlive(function, recurse);
    }
    void forEachDead(const typename Group::Function& function, bool recurse = false)
    {
        if (group)
            group->forEachDead(function, recurse);
    }
    void forEachExists(const typename Group::Function& function, bool recurse = false)
    {
        if (group)
            group->forEachExists(function, recurse);
    }
    template <typename K = T>
    void forEachOfType(rt::Class objectClass,
                       const std::type_identity_t<std::function<void(const std::shared_ptr<K>&)>>& function,
                       bool recurse = false)
    {
        if (group)
            group->template forEachOfType<K>(objectClass, function, recurse);
    }
    // The former members are not moved back.
    void clear()
    {
        if (group)
            group->clear();
    }

    int32_t get_length() const { return group ? group->get_length() : 0; }
    int32_t get_maxSize() const { return group ? group->get_maxSize() : 0; }
    int32_t set_maxSize(int32_t size) { return group ? group->set_maxSize(size) : size; }
    // The inner group's member list itself; null once destroyed.
    const std::shared_ptr<MemberList>& get_members() const { return _sprites; }

    // --- passing changes on

    // function(member, value) for every non-null slot, existing or not; the length is read anew at
    // each step. F is a transform of this class (member function pointer) or any callable.
    // Stores a property the members follow: they are given it too when this group exists and it changes.
    template <typename V, typename F> V passOn(V& field, V value, F transform)
    {
        if (exists && field != value)
            transformChildren(transform, value);
        field = value;
        return value;
    }
    template <typename F, typename V> void transformChildren(F function, V value)
    {
        if (!group)
            return;
        for (size_t i = 0; _sprites && i < _sprites->size(); ++i)
        {
            const std::shared_ptr<T> sprite = (*_sprites)[i];
            if (sprite)
                invokeTransform(function, *sprite, value);
        }
    }

    // Each function with its value, for every existing member; nothing when values are fewer.
    void multiTransformChildren(const std::vector<FloatTransform>& functions,
                                const std::vector<double>& values)
    {
        if (!group || values.size() < functions.size())
            return;
        for (size_t i = 0; _sprites && i < _sprites->size(); ++i)
        {
            const std::shared_ptr<T> sprite = (*_sprites)[i];
            if (!sprite || !sprite->exists)
                continue;
            for (size_t f = 0; f < functions.size(); ++f)
                functions[f](*sprite, values[f]);
        }
    }

    void offsetCallback(PxPoint* point) { transformChildren(&PxTypedSpriteGroup::offsetTransform, point); }
    void originCallback(PxPoint* point) { transformChildren(&PxTypedSpriteGroup::originTransform, point); }
    void scaleCallback(PxPoint* point) { transformChildren(&PxTypedSpriteGroup::scaleTransform, point); }
    void scrollFactorCallback(PxPoint* point)
    {
        transformChildren(&PxTypedSpriteGroup::scrollFactorTransform, point);
    }

    // The per-member transforms: each writes through the member's own setter.
    void xTransform(T& sprite, double x) { sprite.set_x(sprite.get_x() + x); }
    void yTransform(T& sprite, double y) { sprite.set_y(sprite.get_y() + y); }
    void angleTransform(T& sprite, double angle) { sprite.set_angle(sprite.get_angle() + angle); }
    // A member at alpha 0 gets 1 / factor, so that fading the group in shows it again.
    void alphaTransform(T& sprite, double alpha)
    {
        if (sprite.get_alpha() != 0 || alpha == 0)
            sprite.set_alpha(sprite.get_alpha() * alpha);
        else
            sprite.set_alpha(1 / alpha);
    }
    void directAlphaTransform(T& sprite, double alpha) { sprite.set_alpha(alpha); }
    void facingTransform(T& sprite, int32_t facing) { sprite.set_facing(facing); }
    void flipXTransform(T& sprite, bool flipX) { sprite.set_flipX(flipX); }
    void flipYTransform(T& sprite, bool flipY) { sprite.set_flipY(flipY); }
    void movesTransform(T& sprite, bool moves) { sprite.set_moves(moves); }
    void pixelPerfectTransform(T& sprite, bool pixelPerfect) { sprite.set_pixelPerfectRender(pixelPerfect); }
    void gColorTransform(T& sprite, int32_t color) { sprite.set_color(color); }
    void blendTransform(T& sprite, std::optional<displaykit::BlendMode> blend) { sprite.set_blend(blend); }
    void immovableTransform(T& sprite, bool immovable) { sprite.set_immovable(immovable); }
    void visibleTransform(T& sprite, bool visible) { sprite.set_visible(visible); }
    void activeTransform(T& sprite, bool active) { sprite.set_active(active); }
    void solidTransform(T& sprite, bool solid) { sprite.set_solid(solid); }
    void aliveTransform(T& sprite, bool alive) { sprite.set_alive(alive); }
    void existsTransform(T& sprite, bool exists) { sprite.set_exists(exists); }
    void cameraTransform(T& sprite, std::shared_ptr<PxCamera> camera) { sprite.set_camera(camera); }
    // Every member receives the very list, not a copy.
    void camerasTransform(T& sprite, std::shared_ptr<PxCameraList> cameras) { sprite.set_cameras(cameras); }
    void offsetTransform(T& sprite, PxPoint* offset) { copyPoint(sprite.offset, offset); }
    void originTransform(T& sprite, PxPoint* origin) { copyPoint(sprite.origin, origin); }
    void scaleTransform(T& sprite, PxPoint* scale) { copyPoint(sprite.scale, scale); }
    void scrollFactorTransform(T& sprite, PxPoint* scrollFactor)
    {
        copyPoint(sprite.scrollFactor, scrollFactor);
    }
    // The group's rectangle seen from the member: a pooled rectangle of the member's own.
    void clipRectTransform(T& sprite, PxRect* clipRect)
    {
        if (clipRect == nullptr)
            giveClipRect(sprite, nullptr);
        else
            giveClipRect(sprite,
                         PxRect::get(clipRect->x - sprite.get_x() + x_, clipRect->y - sprite.get_y() + y_,
                                     clipRect->width, clipRect->height));
    }

    // --- the object and sprite operations

    void update(double elapsed) override
    {
        if (group)
            group->update(elapsed);
        if (moves_)
            updateMotion(elapsed);
    }

    void draw() override
    {
        if (group)
            group->draw();
    }

    // True at the first existing, visible member on the camera.
    bool isOnScreen(const std::shared_ptr<PxCamera>& camera = nullptr) override
    {
        return anyMember([&](T& sprite) { return sprite.isOnScreen(camera); });
    }

    bool overlapsPoint(PxPoint* point, bool inScreenSpace = false,
                       const std::shared_ptr<PxCamera>& camera = nullptr) override
    {
        return anyMember([&](T& sprite) { return sprite.overlapsPoint(point, inScreenSpace, camera); });
    }

    bool pixelsOverlapPoint(PxPoint* point, int32_t mask = 0xFF,
                            const std::shared_ptr<PxCamera>& camera = nullptr) override
    {
        return anyMember([&](T& sprite) { return sprite.pixelsOverlapPoint(point, mask, camera); });
    }

    // Revived and placed at (X, Y); every member is reset to (X, Y) itself.
    void reset(double X, double Y) override
    {
        revive();
        setPosition(X, Y);
        for (size_t i = 0; _sprites && i < _sprites->size(); ++i)
        {
            const std::shared_ptr<T> sprite = (*_sprites)[i];
            if (sprite)
                sprite->reset(X, Y);
        }
    }

    // Moves the existing members by the difference, whether or not the group exists.
    void setPosition(double X = 0, double Y = 0) override
    {
        const double dx = X - x_;
        const double dy = Y - y_;
        multiTransformChildren(
            {[this](T& s, double v) { xTransform(s, v); }, [this](T& s, double v) { yTransform(s, v); }},
            {dx, dy});
        _skipTransformChildren = true;
        set_x(X);
        set_y(Y);
        _skipTransformChildren = false;
    }

    void kill() override
    {
        PxBasic::kill();
        if (group)
            group->kill();
    }

    void revive() override
    {
        PxBasic::revive();
        if (group)
            group->revive();
    }

    std::optional<std::vector<PxPoint*>> replaceColor(uint32_t color, uint32_t newColor,
                                                      bool fetchPositions = false) override
    {
        std::optional<std::vector<PxPoint*>> result;
        if (fetchPositions)
            result.emplace();
        for (size_t i = 0; _sprites && i < _sprites->size(); ++i)
        {
            const std::shared_ptr<T> sprite = (*_sprites)[i];
            if (!sprite)
                continue;
            auto positions = sprite->replaceColor(color, newColor, fetchPositions);
            if (fetchPositions && positions)
                result->insert(result->end(), positions->begin(), positions->end());
        }
        return result;
    }

    // A new group at this one's position and size limit holding clones of the members, each placed
    // by the new group from wherever its own clone put it.
    std::shared_ptr<PxSprite> clone() override
    {
        auto copy = rt::make<PxTypedSpriteGroup>(x_, y_, get_maxSize());
        for (size_t i = 0; _sprites && i < _sprites->size(); ++i)
        {
            const std::shared_ptr<T> sprite = (*_sprites)[i];
            if (!sprite)
                continue;
            if (auto member = std::dynamic_pointer_cast<T>(sprite->clone()))
                copy->add(member);
        }
        return copy;
    }

    // Destroys the four points and the inner group (and with it the members).
    void destroy() override
    {
        offset = PxDestroyUtil::destroy(offset);
        origin = PxDestroyUtil::destroy(origin);
        scale = PxDestroyUtil::destroy(scale);
        scrollFactor = PxDestroyUtil::destroy(scrollFactor);
        group = PxDestroyUtil::destroy(group);
        _sprites = nullptr;
        PxSprite::destroy();
    }

    // The extent of the members: from the leftmost x to the furthest right edge (0 without any).
    double get_width() const override
    {
        return extent([](const T& s) { return s.get_x(); }, [](const T& s) { return s.get_width(); });
    }
    double get_height() const override
    {
        return extent([](const T& s) { return s.get_y(); }, [](const T& s) { return s.get_height(); });
    }
    double set_width(double value) override { return value; }
    double set_height(double value) override { return value; }

    // --- the picture operations do nothing on a group
    PxSprite* loadGraphicFromSprite(PxSprite&) override { return this; }
    PxSprite* loadGraphic(const GraphicSource&, bool = false, int32_t = 0, int32_t = 0, bool = false,
                          std::optional<std::string> = std::nullopt) override
    {
        return this;
    }
    PxSprite* loadRotatedGraphic(const GraphicSource&, int32_t = 16, int32_t = -1, bool = false, bool = false,
                                 std::optional<std::string> = std::nullopt) override
    {
        return this;
    }
    PxSprite* makeGraphic(int32_t, int32_t, uint32_t = 0xFFFFFFFF, bool = false,
                          std::optional<std::string> = std::nullopt) override
    {
        return this;
    }
    void resetHelpers() override {}
    void stamp(PxSprite&, int32_t = 0, int32_t = 0) override {}
    void updateColorTransform() override {}
    void calcFrame(bool = false) override {}
    std::shared_ptr<displaykit::BitmapData> get_pixels() const override { return nullptr; }
    std::shared_ptr<displaykit::BitmapData> set_pixels(std::shared_ptr<displaykit::BitmapData> value) override
    {
        return value;
    }
    std::shared_ptr<PxFrame> set_frame(std::shared_ptr<PxFrame> value) override { return value; }
    std::shared_ptr<PxFramesCollection> set_frames(std::shared_ptr<PxFramesCollection> value) override
    {
        return value;
    }

    // --- passed-on properties: tested before anything is stored; the group's own value is stored

    double set_x(double value) override
    {
        if (!_skipTransformChildren && exists && x_ != value)
            transformChildren(&PxTypedSpriteGroup::xTransform, value - x_);
        x_ = value;
        return value;
    }
    double set_y(double value) override
    {
        if (!_skipTransformChildren && exists && y_ != value)
            transformChildren(&PxTypedSpriteGroup::yTransform, value - y_);
        y_ = value;
        return value;
    }
    double set_angle(double value) override
    {
        if (exists && angle_ != value)
            transformChildren(&PxTypedSpriteGroup::angleTransform, value - angle_);
        angle_ = value;
        return value;
    }
    double set_alpha(double value) override
    {
        value = value < 0 ? 0 : (value > 1 ? 1 : value);
        if (exists && alpha_ != value)
        {
            if (directAlpha || alpha_ == 0)
                transformChildren(&PxTypedSpriteGroup::directAlphaTransform, value);
            else
                transformChildren(&PxTypedSpriteGroup::alphaTransform, value / alpha_);
        }
        alpha_ = value;
        return value;
    }
    int32_t set_facing(int32_t value) override
    {
        return passOn(facing_, value, &PxTypedSpriteGroup::facingTransform);
    }
    int32_t set_color(int32_t value) override
    {
        return passOn(color_, value, &PxTypedSpriteGroup::gColorTransform);
    }
    std::optional<displaykit::BlendMode> set_blend(std::optional<displaykit::BlendMode> value) override
    {
        return passOn(blend_, value, &PxTypedSpriteGroup::blendTransform);
    }
    bool set_flipX(bool value) override { return passOn(flipX_, value, &PxTypedSpriteGroup::flipXTransform); }
    bool set_flipY(bool value) override { return passOn(flipY_, value, &PxTypedSpriteGroup::flipYTransform); }
    bool set_moves(bool value) override { return passOn(moves_, value, &PxTypedSpriteGroup::movesTransform); }
    bool set_immovable(bool value) override
    {
        return passOn(immovable_, value, &PxTypedSpriteGroup::immovableTransform);
    }
    bool set_solid(bool value) override
    {
        if (exists && get_solid() != value)
            transformChildren(&PxTypedSpriteGroup::solidTransform, value);
        PxObject::set_solid(value);
        return value;
    }
    bool set_pixelPerfectRender(bool value) override
    {
        if (exists && pixelPerfectRender_ != value)
            transformChildren(&PxTypedSpriteGroup::pixelPerfectTransform, value);
        PxObject::set_pixelPerfectRender(value);
        return value;
    }
    PxRect* set_clipRect(PxRect* rect) override
    {
        if (exists)
            transformChildren(&PxTypedSpriteGroup::clipRectTransform, rect);
        PxSprite::set_clipRect(rect);
        return rect;
    }
    bool set_visible(bool value) override
    {
        if (exists && visible != value)
            transformChildren(&PxTypedSpriteGroup::visibleTransform, value);
        PxBasic::set_visible(value);
        return value;
    }
    bool set_active(bool value) override
    {
        if (exists && active != value)
            transformChildren(&PxTypedSpriteGroup::activeTransform, value);
        PxBasic::set_active(value);
        return value;
    }
    bool set_exists(bool value) override
    {
        if (exists != value)
            transformChildren(&PxTypedSpriteGroup::existsTransform, value);
        PxBasic::set_exists(value);
        return value;
    }
    bool set_alive(bool value) override
    {
        if (alive != value)
            transformChildren(&PxTypedSpriteGroup::aliveTransform, value);
        PxBasic::set_alive(value);
        return value;
    }
    std::shared_ptr<PxCamera> set_camera(std::shared_ptr<PxCamera> value) override
    {
        if (get_camera() != value)
            transformChildren(&PxTypedSpriteGroup::cameraTransform, value);
        PxBasic::set_camera(value);
        return value;
    }
    std::shared_ptr<PxCameraList> set_cameras(std::shared_ptr<PxCameraList> value) override
    {
        if (get_cameras() != value)
            transformChildren(&PxTypedSpriteGroup::camerasTransform, value);
        PxBasic::set_cameras(value);
        return value;
    }

protected:
    // True only while setPosition stores the new position, so the members are not moved twice.
    bool _skipTransformChildren = false;
    // The inner group's member list itself (not a copy); null once destroyed.
    std::shared_ptr<MemberList> _sprites;

private:
    // The pooled rectangles this group gave its members and that they still hold.
    std::unordered_set<PxRect*> givenClipRects_;

    // The member's clip rectangle becomes rect (a pooled one, or null); the one it held goes back
    // to the pool when this group gave it, so changing the group's clip rectangle every frame
    // takes nothing from the pool for good.
    void giveClipRect(T& sprite, PxRect* rect)
    {
        PxRect* old = sprite.get_clipRect();
        sprite.set_clipRect(rect);
        if (rect != nullptr)
            givenClipRects_.insert(rect);
        if (old != nullptr && old != rect && givenClipRects_.erase(old) > 0)
            old->put();
    }

    // The callback points behind offset, origin, scale and scrollFactor (never pooled).
    std::unique_ptr<PxCallbackPoint> offsetPoint_;
    std::unique_ptr<PxCallbackPoint> originPoint_;
    std::unique_ptr<PxCallbackPoint> scalePoint_;
    std::unique_ptr<PxCallbackPoint> scrollFactorPoint_;

    template <typename F, typename V> void invokeTransform(F& function, T& sprite, V& value)
    {
        if constexpr (std::is_member_function_pointer_v<F>)
            (this->*function)(sprite, value);
        else
            function(sprite, value);
    }

    // Both coordinates through the point's setters; a weak source goes back to its pool.
    static void copyPoint(PxPoint* target, PxPoint* source)
    {
        if (target == nullptr || source == nullptr)
            return;
        target->set_x(source->get_x());
        target->set_y(source->get_y());
        source->putWeak();
    }

    bool isMember(const std::shared_ptr<T>& sprite) const
    {
        return _sprites && std::find(_sprites->begin(), _sprites->end(), sprite) != _sprites->end();
    }

    // Whether the inner group would take the sprite (at the position, for insert).
    bool accepts(const std::shared_ptr<T>& sprite, std::optional<int32_t> position) const
    {
        if (!sprite || !group || !_sprites || isMember(sprite))
            return false;
        const int32_t maxSize = group->get_maxSize();
        const int32_t length = group->get_length();
        if (maxSize <= 0 || length < maxSize)
            return true;
        if (!position)
            return group->getFirstNull() != -1;
        const int32_t at = std::max(*position, 0);
        return at < length && !(*_sprites)[static_cast<size_t>(at)];
    }

    template <typename Test> bool anyMember(Test test)
    {
        for (size_t i = 0; _sprites && i < _sprites->size(); ++i)
        {
            const std::shared_ptr<T> sprite = (*_sprites)[i];
            if (sprite && sprite->exists && sprite->visible && test(*sprite))
                return true;
        }
        return false;
    }

    template <typename Position, typename Size> double extent(Position position, Size size) const
    {
        if (!group || group->get_length() == 0)
            return 0;
        double min = std::numeric_limits<double>::infinity();
        double max = -std::numeric_limits<double>::infinity();
        bool found = false;
        for (size_t i = 0; _sprites && i < _sprites->size(); ++i)
        {
            const std::shared_ptr<T> sprite = (*_sprites)[i];
            if (!sprite)
                continue;
            found = true;
            const double start = position(*sprite);
            const double end = start + size(*sprite);
            if (start < min)
                min = start;
            if (end > max)
                max = end;
        }
        return found ? max - min : 0;
    }
};

extern template class PxTypedSpriteGroup<PxSprite>;

} // namespace pxl
