// The finishing settings of one job and the command tables bound to them.
// Not built yet: empty until the feature lands.
#pragma once

namespace kq {

struct XpjlOptionFeatures {};
struct FeaturesTables {};

}  // namespace kq
