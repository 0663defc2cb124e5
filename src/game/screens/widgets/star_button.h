#pragma once

#include "presentation/controls/scale_button.h"

/// One star of the rate-us popup.
class StarButton : public ScaleButton {
public:
    static void Describe(Base::TypeBuilder<StarButton>& type);

    /// From 0.
    int Index() const { return index; }

private:
    int index = 0;
};
