/*
 * Checks the mapping base class, the order in which its construction hooks run, and the choice of
 * a mapping class for each model. Mappings translate between a device's raw control ids and
 * logical input ids, and hold pointers to shared stick descriptors. The base answers every query
 * with "unknown", and subclasses supply the real tables. Objects come from rt::make or the
 * runtime's class registry, because the virtual hooks must run after the constructor has finished.
 */
#include "pxl/input/gamepad/mappings/PxGamepadMapping.h"
#include "pxl/input/gamepad/PxGamepadModel.h"
#include "pxl/input/gamepad/id/WiiRemoteID.h"
#include "pxl/input/gamepad/id/XInputID.h"
#include "pxl/input/gamepad/mappings/WiiRemoteMapping.h"
#include "pxl/input/gamepad/mappings/XInputMapping.h"

#include "runtime/Make.h"

#include <gtest/gtest.h>

using namespace pxl;
using ID = PxGamepadInputID;

namespace
{

// Records the construction hooks as they reach it.
class Probe : public PxGamepadMapping
{
public:
    // A virtual call made from the base constructor would not reach the overrides below, and calls
    // would not exist yet.
    explicit Probe(rt::MakeToken token, std::optional<PxGamepadAttachment> attachment)
        : PxGamepadMapping(token, attachment)
    {
    }

    // Noting the attachment at this moment shows whether it was already set when the hook ran.
    void initValues() override { calls.push_back("initValues after " + nameOf(get_attachment())); }
    PxGamepadAttachment set_attachment(PxGamepadAttachment attachment) override
    {
        calls.push_back("set_attachment " + nameOf(attachment));
        // Passing it on to the base is what stores the attachment; otherwise initValues() would
        // still see NONE.
        return PxGamepadMapping::set_attachment(attachment);
    }

    std::vector<std::string> calls;
};

} // namespace

TEST(PxGamepadMapping, TheBaseKnowsNoInput)
{
    auto made = rt::make<PxGamepadMapping>();
    PxGamepadMapping& mapping = *made;
    // Covers every named id, -2 to 41, with a margin on both sides. The same numbers serve as raw
    // ids for getID() and as logical ids for the other queries.
    for (int32_t id = -5; id <= 50; ++id)
    {
        EXPECT_EQ(mapping.getID(id), ID::NONE) << id;
        EXPECT_EQ(mapping.getRawID(id), -1) << id;
        EXPECT_EQ(mapping.getInputLabel(id), std::nullopt) << id;
        EXPECT_FALSE(mapping.isAxisFlipped(id));
        EXPECT_FALSE(mapping.isAxisForMotion(id));
        EXPECT_EQ(mapping.getAnalogStick(id), nullptr) << id;
    }
    EXPECT_FALSE(mapping.supportsMotion);
    EXPECT_FALSE(mapping.supportsPointer);
    EXPECT_EQ(mapping.get_attachment(), PxGamepadAttachment::NONE);
    EXPECT_FALSE(mapping.manufacturer);

    // The setter returns the attachment now in force, and the base accepts one even though it
    // supports no input.
    EXPECT_EQ(mapping.set_attachment(PxGamepadAttachment::WII_NUNCHUCK), PxGamepadAttachment::WII_NUNCHUCK);
    EXPECT_EQ(mapping.get_attachment(), PxGamepadAttachment::WII_NUNCHUCK);
    EXPECT_EQ(rt::make<PxGamepadMapping>(PxGamepadAttachment::WII_CLASSIC_CONTROLLER)->get_attachment(),
              PxGamepadAttachment::WII_CLASSIC_CONTROLLER);
}

TEST(PxGamepadMapping, ConstructionReachesTheSubclassHooksAttachmentFirst)
{
    EXPECT_TRUE(rt::makeDeferred<Probe>(std::nullopt)->calls.empty()); // the constructor runs no hook
    // Without an attachment only initValues() runs, and set_attachment() is not called with NONE.
    EXPECT_EQ(rt::make<Probe>(std::nullopt)->calls, std::vector<std::string>{"initValues after NONE"});
    EXPECT_EQ(rt::make<Probe>(PxGamepadAttachment::WII_NUNCHUCK)->calls,
              (std::vector<std::string>{"set_attachment WII_NUNCHUCK", "initValues after WII_NUNCHUCK"}));

    // A model mapping's set_attachment runs while its sticks are still unset, then initValues.
    auto withNunchuk = rt::make<WiiRemoteMapping>(PxGamepadAttachment::WII_NUNCHUCK);
    // Compares addresses: the mapping points at the id set's own descriptor and does not hold a
    // copy.
    EXPECT_EQ(withNunchuk->leftStick, &WiiRemoteID::LEFT_ANALOG_STICK);
    EXPECT_TRUE(withNunchuk->supportsMotion);
}

TEST(PxGamepadMapping, AnalogSticksByLogicalID)
{
    auto made = rt::make<XInputMapping>();
    XInputMapping& mapping = *made;
    EXPECT_EQ(mapping.getAnalogStick(ID::LEFT_ANALOG_STICK), &XInputID::LEFT_ANALOG_STICK);
    EXPECT_EQ(mapping.getAnalogStick(ID::RIGHT_ANALOG_STICK), &XInputID::RIGHT_ANALOG_STICK);
    // Neither the digital directions nor the stick's click lead to the stick they belong to; only
    // the two whole-stick ids do.
    for (int32_t other : {ID::NONE, ID::DPAD, ID::LEFT_STICK_DIGITAL_UP, ID::LEFT_STICK_CLICK})
        EXPECT_EQ(mapping.getAnalogStick(other), nullptr) << other;
    // The whole-stick ids are keys for descriptors, not inputs.
    EXPECT_EQ(mapping.getRawID(ID::LEFT_ANALOG_STICK), -1);
    EXPECT_EQ(mapping.getInputLabel(ID::LEFT_ANALOG_STICK), std::nullopt);
}

TEST(PxGamepadMapping, EveryModelMakesItsMappingClass)
{
    const std::vector<std::pair<PxGamepadModel, std::string>> cases = {
        {PxGamepadModel::LOGITECH, "LogitechMapping"},
        {PxGamepadModel::OUYA, "OUYAMapping"},
        {PxGamepadModel::PS4, "PS4Mapping"},
        {PxGamepadModel::PSVITA, "PSVitaMapping"},
        {PxGamepadModel::XINPUT, "XInputMapping"},
        {PxGamepadModel::MAYFLASH_WII_REMOTE, "MayflashWiiRemoteMapping"},
        {PxGamepadModel::WII_REMOTE, "WiiRemoteMapping"},
        {PxGamepadModel::MFI, "MFiMapping"},
        {PxGamepadModel::SWITCH_PRO, "SwitchProMapping"},
        {PxGamepadModel::SWITCH_JOYCON_LEFT, "SwitchJoyconLeftMapping"},
        {PxGamepadModel::SWITCH_JOYCON_RIGHT, "SwitchJoyconRightMapping"},
        {PxGamepadModel::UNKNOWN, "XInputMapping"},
    };
    for (const auto& [model, className] : cases)
    {
        SCOPED_TRACE(nameOf(model));
        rt::Class cls = mappingClassOf(model);
        // Stops here on a null class, which the next lines would dereference.
        ASSERT_NE(cls, nullptr);
        EXPECT_EQ(cls->fullName, "pxl.input.gamepad.mappings." + className);
        // Looking the class up by its full name must give the very same class object, not an equal
        // one.
        EXPECT_EQ(rt::findClass(cls->fullName), cls);
        // Created with no arguments, hence the NONE attachment below. The cast gives null if the
        // class is not a mapping.
        auto mapping = std::dynamic_pointer_cast<PxGamepadMapping>(rt::createInstance(cls));
        ASSERT_TRUE(mapping);
        EXPECT_EQ(mapping->getClass(), cls);
        EXPECT_TRUE(rt::isInstance<PxGamepadMapping>(mapping.get()));
        EXPECT_EQ(mapping->get_attachment(), PxGamepadAttachment::NONE);
    }

    // An unrecognised controller reads exactly like an XInput pad.
    auto unknown = std::dynamic_pointer_cast<PxGamepadMapping>(
        rt::createInstance(mappingClassOf(PxGamepadModel::UNKNOWN)));
    auto xinput = rt::make<XInputMapping>();
    EXPECT_EQ(unknown->leftStick, xinput->leftStick);
    // The range takes in every logical id as well as unmapped numbers, so the fallback answers
    // have to agree too.
    for (int32_t id = -3; id <= 45; ++id)
    {
        EXPECT_EQ(unknown->getRawID(id), xinput->getRawID(id));
        EXPECT_EQ(unknown->getID(id), xinput->getID(id));
        EXPECT_EQ(unknown->getInputLabel(id), xinput->getInputLabel(id));
    }
}
