#pragma once
#include "support/EngineFixture.h"

#include "pxl/PxG.h"
#include "pxl/tweens/PxTween.h"
#include "pxl/tweens/PxTweenManager.h"
#include "runtime/Make.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// A tween manager of its own, made the global one for the shortcuts, and a log of callbacks.
class TweenFixture : public testsupport::EngineTest
{
protected:
    std::shared_ptr<pxl::PxTweenManager> manager;
    std::vector<std::string> calls;

    void SetUp() override
    {
        EngineTest::SetUp();
        manager = rt::make<pxl::PxTweenManager>();
        pxl::PxTween::globalManager = manager;
    }

    void TearDown() override
    {
        manager->clear();
        manager->destroy();
        pxl::PxTween::globalManager = nullptr;
        EngineTest::TearDown();
    }

    pxl::PxTween::Callback record(const std::string& name)
    {
        return [this, name](pxl::PxTween*) { calls.push_back(name); };
    }

    // Options with the type and the three callbacks logging under the given name.
    pxl::TweenOptions logged(const std::string& name, int32_t type = pxl::PxTween::ONESHOT)
    {
        pxl::TweenOptions options;
        options.type = type;
        options.onStart = record(name + ".start");
        options.onUpdate = record(name + ".update");
        options.onComplete = record(name + ".complete");
        return options;
    }

    bool listed(const std::shared_ptr<pxl::PxTween>& tween) const
    {
        for (const auto& entry : manager->get_tweens())
            if (entry == tween)
                return true;
        return false;
    }
};
