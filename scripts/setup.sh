#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the sample job need,
# only when something is missing. Quiet when everything is already there.
set -euo pipefail

PACKAGES=(
  cmake g++ make pkg-config ccache lld
  libcups2-dev libssl-dev libgtest-dev libgmock-dev
  libpng-dev libjpeg-dev nlohmann-json3-dev libcpp-httplib-dev
  libfontconfig1-dev libfreetype-dev fonts-urw-base35
  cups cups-daemon cups-client cups-ppdc
  cups-core-drivers cups-filters-core-drivers cups-filters poppler-utils
  ghostscript openssl
  dpkg-dev file lintian
  clang libclang-rt-14-dev
  chromium chromium-driver python3-selenium xdg-utils
)
# Optional extras: enable them with SETUP_EXTRAS="clang ..." in the environment.
if [ -n "${SETUP_EXTRAS:-}" ]; then
  read -r -a extra <<<"$SETUP_EXTRAS"
  PACKAGES+=("${extra[@]}")
fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "setup: missing packages: ${missing[*]} (run as root to install)" >&2
    exit 1
  fi
  echo "setup: installing ${missing[*]}" >&2
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq >/dev/null
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
