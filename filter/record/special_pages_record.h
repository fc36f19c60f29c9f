// The special pages settings of one job: covers, inserted sheets and exception pages.
// Not built yet: empty until the feature lands.
#pragma once

namespace kq {

struct PsOptionSpecialPage {};

}  // namespace kq
