#pragma once

#include <memory>

class Subtitle;

// The style source chosen for an import (a document or template): asked at
// every conversion run. The window implements it with its style selector.
class ImportStyleSource {
public:
    virtual ~ImportStyleSource() = default;
    // The chosen source's style; none when no source is chosen.
    virtual std::shared_ptr<const Subtitle> chosenStyle() = 0;
};
