#pragma once
#include "pxl/text/PxText.h"
#include "pxl/ui/PxTypedButton.h"

#include <functional>
#include <optional>
#include <string>

namespace pxl
{

// A button with a text label: an 80-wide centred dark grey text, one pixel left of and three
// below the button's corner (four when pressed). Its field follows the button's width whenever
// the button's frames change. The statuses NORMAL, HIGHLIGHT and PRESSED are the core's.
class PxButton : public PxTypedButton<PxText>
{
    RT_CLASS(PxButton, PxTypedButton<PxText>, "pxl.ui.PxButton")

public:
    explicit PxButton(rt::MakeToken, double X = 0, double Y = 0,
                      const std::optional<std::string>& text = std::nullopt,
                      std::function<void()> onClick = nullptr);

    // Nothing for a null text; otherwise a new label at the normal offset, rendered at once.
    void initLabel(const std::optional<std::string>& text);
    // Null without a label.
    std::optional<std::string> get_text() const;
    // Without a label one is made; otherwise only its text changes.
    std::optional<std::string> set_text(const std::optional<std::string>& value);

    void resetHelpers() override;
};

} // namespace pxl
