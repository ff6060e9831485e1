#pragma once
// Starts the attribution service when the hub's scene starts, with the build's app token.

#include <string>

#include "engine/Component.h"

namespace zumbrel {

class AttributionStart : public Behaviour<AttributionStart> {
public:
    void start() override;
    void initAttribution(const std::string& attributionAppToken);
};

} // namespace zumbrel
