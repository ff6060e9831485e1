#pragma once
// Starts the attribution service when the hub's scene starts, with the build's app token.

#include <string>

#include "engine/Component.h"

namespace zumbrel {

class AdjustManager : public Behaviour<AdjustManager> {
public:
    void start() override;
    void InitAdjust(const std::string& adjustAppToken);
};

} // namespace zumbrel
