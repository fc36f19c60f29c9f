// The job option snapshot read for the image-quality and device commands.
// Not built yet: empty until the feature lands.
#pragma once

namespace kq {

struct PsOptionComment {};

}  // namespace kq
