// The perfect binding settings of one job.
// Not built yet: empty until the feature lands.
#pragma once

namespace kq {

struct PsOptionPBind {};

}  // namespace kq
