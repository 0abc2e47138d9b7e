#pragma once

#include "platform/Screens.h"

// The screens QGuiApplication knows, the primary one first.
class SystemScreens : public Screens {
public:
    int count() const override;
    QSize size(int index) const override;
    int depth() const override;
    QRect mainAvailable() const override;
};
