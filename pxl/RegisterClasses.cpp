/*
 * Enters the engine's classes into the runtime's registry in one straight pass, so that code can
 * look a class up by name. The pass has stages whose order matters: the runtime's own classes and
 * the member names first, then one registration per class, then the public fields. Nothing is
 * remembered here between calls and no flag marks a first run, so a second call walks the whole
 * list again and relies on the called functions to accept repeats.
 */
#include "pxl/RegisterClasses.h"

#include "pxl/PxBasic.h"
#include "pxl/PxCamera.h"
#include "pxl/PxG.h"
#include "pxl/PxObject.h"
#include "pxl/PxSprite.h"
#include "pxl/PxState.h"
#include "pxl/PxStrip.h"
#include "pxl/PxSubState.h"
#include "pxl/addons/display/PxSliceSprite.h"
#include "pxl/addons/effects/chainable/PxEffectSprite.h"
#include "pxl/addons/transition/PxTransitionSprite.h"
#include "pxl/addons/transition/PxTransitionableState.h"
#include "pxl/addons/transition/Transition.h"
#include "pxl/addons/transition/TransitionEffect.h"
#include "pxl/addons/transition/TransitionFade.h"
#include "pxl/addons/transition/TransitionTiles.h"
#include "pxl/effects/particles/PxParticle.h"
#include "pxl/effects/particles/PxTypedEmitter.h"
#include "pxl/group/PxGroup.h"
#include "pxl/group/PxTypedGroupBase.h"
#include "pxl/group/PxTypedSpriteGroup.h"
#include "pxl/input/gamepad/mappings/LogitechMapping.h"
#include "pxl/input/gamepad/mappings/MFiMapping.h"
#include "pxl/input/gamepad/mappings/MayflashWiiRemoteMapping.h"
#include "pxl/input/gamepad/mappings/OUYAMapping.h"
#include "pxl/input/gamepad/mappings/PS4Mapping.h"
#include "pxl/input/gamepad/mappings/PSVitaMapping.h"
#include "pxl/input/gamepad/mappings/PxGamepadMapping.h"
#include "pxl/input/gamepad/mappings/SwitchJoyconLeftMapping.h"
#include "pxl/input/gamepad/mappings/SwitchJoyconRightMapping.h"
#include "pxl/input/gamepad/mappings/SwitchProMapping.h"
#include "pxl/input/gamepad/mappings/WiiRemoteMapping.h"
#include "pxl/input/gamepad/mappings/XInputMapping.h"
#include "pxl/math/PxCallbackPoint.h"
#include "pxl/math/PxPoint.h"
#include "pxl/sound/PxSound.h"
#include "pxl/system/PxBGSprite.h"
#include "pxl/system/PxSplash.h"
#include "pxl/system/debug/GraphicArrowLeft.h"
#include "pxl/system/debug/GraphicArrowRight.h"
#include "pxl/system/debug/GraphicBitmapLog.h"
#include "pxl/system/debug/GraphicCloseButton.h"
#include "pxl/system/debug/GraphicConsole.h"
#include "pxl/system/debug/GraphicDrawDebug.h"
#include "pxl/system/debug/GraphicInteractive.h"
#include "pxl/system/debug/GraphicLog.h"
#include "pxl/system/debug/GraphicPxl.h"
#include "pxl/system/debug/GraphicStats.h"
#include "pxl/system/debug/GraphicWatch.h"
#include "pxl/system/debug/GraphicWindowHandle.h"
#include "pxl/system/debug/interaction/tools/Eraser.h"
#include "pxl/system/debug/interaction/tools/GraphicCursorCross.h"
#include "pxl/system/debug/interaction/tools/GraphicEraserTool.h"
#include "pxl/system/debug/interaction/tools/GraphicMoverTool.h"
#include "pxl/system/debug/interaction/tools/GraphicTransformCursorDefault.h"
#include "pxl/system/debug/interaction/tools/GraphicTransformCursorRotate.h"
#include "pxl/system/debug/interaction/tools/GraphicTransformCursorScaleX.h"
#include "pxl/system/debug/interaction/tools/GraphicTransformCursorScaleXY.h"
#include "pxl/system/debug/interaction/tools/GraphicTransformCursorScaleY.h"
#include "pxl/system/debug/interaction/tools/GraphicTransformTool.h"
#include "pxl/system/debug/interaction/tools/Mover.h"
#include "pxl/system/debug/interaction/tools/Pointer.h"
#include "pxl/system/debug/interaction/tools/Transform.h"
#include "pxl/system/debug/stats/GraphicMaximizeButton.h"
#include "pxl/system/debug/stats/GraphicMinimizeButton.h"
#include "pxl/text/PxBitmapText.h"
#include "pxl/text/PxText.h"
#include "pxl/tile/PxBaseTilemap.h"
#include "pxl/tile/PxTileObject.h"
#include "pxl/tile/PxTileblock.h"
#include "pxl/tweens/PxTweenManager.h"
#include "pxl/ui/PxBar.h"
#include "pxl/ui/PxButton.h"
#include "pxl/ui/PxSpriteButton.h"
#include "pxl/ui/PxTypedButton.h"
#include "pxl/util/PxTimerManager.h"
#include "runtime/Class.h"

namespace pxl
{

// One line per class, grouped by package, each package in the order of its bases. A class
// template is listed once per instance the engine uses.
void registerClasses()
{
    // The rt:: qualifier matters: without it the name would resolve to this very function, which
    // would then call itself without end.
    rt::registerClasses();
    // Declares names only; the fields themselves wait for declareFields at the end, so new
    // registrations belong between the two calls.
    declareMemberNames();

    // The class is a template argument fixed at compile time, so leaving a class out still
    // compiles and this pass simply does not enter it. The name that goes with a class is the
    // dotted one in its RT_CLASS line, which can be longer than its C++ scope: PxSliceSprite lives
    // in namespace pxl but is named "pxl.addons.display.PxSliceSprite".
    rt::registerClass<PxG>();
    rt::registerClass<PxBasic>();
    rt::registerClass<PxCamera>();
    rt::registerClass<PxObject>();
    rt::registerClass<PxSprite>();
    rt::registerClass<PxTypedSpriteGroup<PxSprite>>();
    rt::registerClass<PxTileblock>();
    rt::registerClass<PxTileObject>();
    rt::registerClass<PxBaseTilemap>();

    rt::registerClass<PxBitmapText>();
    rt::registerClass<PxText>();

    rt::registerClass<PxPoint>();
    rt::registerClass<PxCallbackPoint>();

    rt::registerClass<PxTypedGroupBase>();
    rt::registerClass<PxTypedGroup<PxBasic>>();
    // PxState derives from the PxBasic group above and PxSubState from PxState, so these lines run
    // from base to subclass.
    rt::registerClass<PxState>();
    rt::registerClass<PxSubState>();
    rt::registerClass<PxSplash>();

    rt::registerClass<PxSound>();
    // To the compiler a group of sounds and a group of PxBasic are unrelated types, so registering
    // one does nothing for the other. A group with a new member type needs its own line.
    rt::registerClass<PxTypedGroup<PxSound>>();
    rt::registerClass<PxTypedGroup<PxTileblock>>();

    rt::registerClass<PxTimerManager>();
    rt::registerClass<PxTweenManager>();

    // After PxGamepadMapping the mappings follow in character order, capitals ahead of small
    // letters, which is why MFi stands before Mayflash.
    rt::registerClass<PxGamepadMapping>();
    rt::registerClass<LogitechMapping>();
    rt::registerClass<MFiMapping>();
    rt::registerClass<MayflashWiiRemoteMapping>();
    rt::registerClass<OUYAMapping>();
    rt::registerClass<PS4Mapping>();
    rt::registerClass<PSVitaMapping>();
    rt::registerClass<SwitchJoyconLeftMapping>();
    rt::registerClass<SwitchJoyconRightMapping>();
    rt::registerClass<SwitchProMapping>();
    rt::registerClass<WiiRemoteMapping>();
    rt::registerClass<XInputMapping>();

    rt::registerClass<PxTypedButton<PxSprite>>();
    rt::registerClass<PxSpriteButton>();
    rt::registerClass<PxTypedButton<PxText>>();
    rt::registerClass<PxButton>();
    rt::registerClass<PxBar>();
    // Base before subclass holds within a block but not across blocks: this class derives from
    // PxStrip, which is registered in the next one.
    rt::registerClass<PxSliceSprite>();

    rt::registerClass<PxBGSprite>();
    rt::registerClass<PxEffectSprite>();
    rt::registerClass<PxParticle>();
    rt::registerClass<PxStrip>();
    rt::registerClass<PxTransitionSprite>();
    rt::registerClass<PxTransitionableState>();
    rt::registerClass<PxTypedEmitter<PxParticle>>();
    rt::registerClass<PxTypedGroup<PxParticle>>();
    rt::registerClass<Transition>();
    rt::registerClass<TransitionEffect>();
    rt::registerClass<TransitionFade>();
    rt::registerClass<TransitionTiles>();

    // No build switch surrounds the debug classes, so whatever build compiles this function needs
    // their headers and registers them too.
    rt::registerClass<GraphicArrowLeft>();
    rt::registerClass<GraphicArrowRight>();
    rt::registerClass<GraphicBitmapLog>();
    rt::registerClass<GraphicCloseButton>();
    rt::registerClass<GraphicConsole>();
    rt::registerClass<GraphicInteractive>();
    rt::registerClass<GraphicLog>();
    rt::registerClass<GraphicStats>();
    rt::registerClass<GraphicWatch>();
    rt::registerClass<GraphicDrawDebug>();
    rt::registerClass<GraphicPxl>();
    rt::registerClass<GraphicWindowHandle>();
    rt::registerClass<GraphicMaximizeButton>();
    rt::registerClass<GraphicMinimizeButton>();
    rt::registerClass<GraphicCursorCross>();
    rt::registerClass<GraphicEraserTool>();
    rt::registerClass<GraphicMoverTool>();
    rt::registerClass<GraphicTransformTool>();
    rt::registerClass<GraphicTransformCursorDefault>();
    rt::registerClass<GraphicTransformCursorRotate>();
    rt::registerClass<GraphicTransformCursorScaleX>();
    rt::registerClass<GraphicTransformCursorScaleXY>();
    rt::registerClass<GraphicTransformCursorScaleY>();

    // Tool has no include of its own above; its declaration arrives through another header, so
    // dropping the tool includes can break this line.
    rt::registerClass<Tool>();
    rt::registerClass<Pointer>();
    rt::registerClass<Mover>();
    rt::registerClass<Eraser>();
    rt::registerClass<Transform>();

    // Once every class is in, so a field's class is the registered one.
    declareFields();
}

} // namespace pxl
