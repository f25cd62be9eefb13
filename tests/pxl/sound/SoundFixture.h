#pragma once
#include "support/GameHarness.h"

#include "pxl/PxG.h"
#include "pxl/sound/PxSound.h"
#include "pxl/system/frontEnds/SoundFrontEnd.h"

#include "displaykit/media/PcmBuffer.h"
#include "displaykit/media/Sound.h"
#include "displaykit/media/SoundChannel.h"
#include "displaykit/media/SoundMixer.h"
#include "runtime/Make.h"

#include <cmath>
#include <memory>
#include <vector>

// A running game (so PxG::sound, the keys and the global tween manager exist) over a mixer that
// only advances when the test renders audio: advance(ms) is the audio clock.
class SoundFixture : public testsupport::GameHarness
{
protected:
    void SetUp() override
    {
        GameHarness::SetUp();
        displaykit::SoundMixer::instance().setDriven(true);
        start();
    }

    // Renders so many milliseconds and delivers the completions, as the frame loop would.
    void advance(double ms)
    {
        std::vector<float> block(size_t(std::lround(ms * 44.1)) * 2);
        displaykit::SoundMixer::instance().mix(block.data(), int32_t(block.size() / 2));
        displaykit::SoundChannel::deliverCompletions();
    }

    static std::shared_ptr<displaykit::Sound> tone(double ms, float level = 0.5f)
    {
        return std::make_shared<displaykit::Sound>(std::make_shared<displaykit::PcmBuffer>(
            displaykit::PcmBuffer{std::vector<float>(size_t(ms * 44.1) * 2, level)}));
    }

    static std::shared_ptr<pxl::PxSound> loaded(double ms = 1000, bool looped = false)
    {
        auto sound = rt::make<pxl::PxSound>();
        sound->loadEmbedded(tone(ms), looped);
        return sound;
    }

    static double out(const std::shared_ptr<pxl::PxSound>& sound)
    {
        return sound->transform() ? sound->transform()->volume : -1;
    }
};
