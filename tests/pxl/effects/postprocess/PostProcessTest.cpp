/*
 * Renders one sprite, keeps a copy of the camera buffer, then adds two post-process stages and
 * calls a run of methods on the first. The buffer must equal that copy with both stages added and
 * again after the first is removed; the second stays added to the end.
 */
#include "support/GameHarness.h"

#include "pxl/PxCamera.h"
#include "pxl/PxG.h"
#include "pxl/PxSprite.h"
#include "pxl/PxState.h"
#include "pxl/effects/postprocess/PostProcess.h"
#include "runtime/Make.h"

#include "displaykit/display/BitmapData.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace pxl;

namespace
{

class PostProcessTest : public testsupport::GameHarness
{
protected:
    std::vector<uint32_t> picture() const
    {
        const auto& buffer = *PxG::camera->buffer;
        // Copies the pixels out, so a picture taken earlier keeps its values when later frames
        // redraw the buffer.
        return {buffer.data(), buffer.data() + size_t(buffer.width()) * size_t(buffer.height())};
    }
};

} // namespace

TEST_F(PostProcessTest, AnAddedStageChangesNothingOnScreen)
{
    start();
    auto box = rt::make<PxSprite>(10, 10);
    box->makeGraphic(20, 20, 0xFF3366CC);
    PxG::get_state()->add(box);
    frame(17);
    const auto before = picture();

    auto first = std::make_shared<PostProcess>("shaders/blur.frag");
    auto second = std::make_shared<PostProcess>("");
    EXPECT_EQ(PxG::addPostProcess(first), first);
    EXPECT_EQ(PxG::addPostProcess(second), second);
    first->enable(second.get());
    EXPECT_EQ(first->set_to(second.get()), nullptr);
    first->setUniform("strength", 0.5);
    first->capture();
    first->update(1.0 / 60);
    first->render(displaykit::Rectangle(0, 0, 160, 120));
    first->rebuild();
    frame(17);
    EXPECT_EQ(picture(), before);

    PxG::removePostProcess(first);
    // Removing a null stage must also leave the picture unchanged.
    PxG::removePostProcess(nullptr);
    frame(17);
    EXPECT_EQ(picture(), before);
}
