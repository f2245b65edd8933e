#!/usr/bin/env bash
# Installs every Debian package the project builds, tests and runs with.
# Idempotent: when all packages are present it does nothing, so repeated runs are fast.
set -euo pipefail

packages=(
  # toolchain
  g++ clang cmake ninja-build ccache pkg-config
  # the linker of the many test and benchmark executables
  lld
  # tests and benchmarks (python3 reads the benchmarks' JSON into scripts/bench.sh's table)
  libgtest-dev libgmock-dev libbenchmark-dev python3
  # the native baseline of the configuration-table benchmark
  libpugixml-dev
  # the outside heaps the default allocator's benchmark is measured against
  libmimalloc-dev libjemalloc-dev
  # engine libraries
  libsparsehash-dev
  # zlib: CRC-32 of shader property names
  zlib1g-dev
  # bzip2 through the game's compression helper, loaded at run time
  libbz2-1.0
  # 3D physics
  libbullet-dev
  # 2D physics
  libbox2d-dev
  # the embedded managed runtime, the C# compiler and the managed tests' framework
  libmono-2.0-dev mono-mcs mono-runtime nunit-console libnunit-cil-dev
  # the class libraries copied into the player's Managed folder
  libmono-corlib4.5-dll libmono-system4.0-cil libmono-system-core4.0-cil
  # the data-contract JSON serializer, the JSON benchmark's baseline
  libmono-system-runtime-serialization4.0-cil
  # the game server program's signal handling (it writes its state before it ends)
  libmono-posix4.0-cil
  # OpenGL ES through EGL (headless with Mesa's software renderer) and SDL2 for windows and input
  libegl-dev libgles-dev libegl-mesa0 libgl1-mesa-dri libsdl2-dev
  # PNG files (screenshots) and OpenSSL's digests (the hardware report)
  libpng-dev libssl-dev
  # JPEG images decoded into textures
  libjpeg62-turbo-dev
  # web requests
  libcurl4-openssl-dev
  # the LZMA payloads of web archives
  liblzma-dev
  # GLU's tessellator: triangulated sprite outlines
  libglu1-mesa-dev
  # the legacy networking's reliable UDP (the master-server client)
  libenet-dev
  # a crashed player's core read into its road's crash.txt (scripts/run-player.sh)
  gdb
  # the windowed player's tests: a virtual X server, and X's own reading of what windows show
  xvfb libx11-dev libxdamage-dev
  # fonts: FreeType renders the glyphs; DejaVu is the tests' and the built-in font's data
  libfreetype-dev fonts-dejavu-core
  # sound: OpenAL Soft is the mixer's output; Vorbis, mpg123 and libopenmpt decode Ogg, MP3 and tracker clips
  libopenal-dev libvorbis-dev libmpg123-dev libopenmpt-dev
  # the sample sounds' MP3 encoder (the sample data's clips and the audio tests' MP3 signals)
  libmp3lame-dev
)

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${db:Status-Abbrev}' "$p" 2>/dev/null || true)
  [[ "$status" == ii* ]] || missing+=("$p")
done

if ((${#missing[@]} == 0)); then
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
sudo_cmd=()
if [[ $(id -u) -ne 0 ]]; then sudo_cmd=(sudo); fi
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
