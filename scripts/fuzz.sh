#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) in build-fuzz/ and runs each for a bounded time
# over a seed corpus written by the project's own code.
#   scripts/fuzz.sh [seconds]     default 30 seconds per target
# FUZZ_SEED fixes libFuzzer's random seed (default 1, so a run repeats the same
# inputs and a slower machine explores a prefix of them); FUZZ_SEED=0 picks a
# new seed each run.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
seconds="${1:-30}"
seed="${FUZZ_SEED:-1}"
build_dir="$root/build-fuzz"

"$root/scripts/install-deps.sh"

cmake -S "$root/fuzz" -B "$build_dir" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
cmake --build "$build_dir" --parallel "$(nproc)"

corpus="$build_dir/corpus/serialized_object"
rm -rf "$corpus"
mkdir -p "$corpus"
"$build_dir/make_fuzz_seeds" "$corpus"

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
# The input size bound keeps each run quick; bigger inputs add nothing the
# counts and offsets of small ones do not reach.
"$build_dir/serialized_object_fuzzer" -max_total_time="$seconds" -seed="$seed" -max_len=4096 -rss_limit_mb=2048 \
  -artifact_prefix="$build_dir/" "$corpus"

corpus="$build_dir/corpus/serialized_file"
rm -rf "$corpus"
mkdir -p "$corpus"
"$build_dir/make_loading_fuzz_seeds" "$corpus"
"$build_dir/serialized_file_fuzzer" -max_total_time="$seconds" -seed="$seed" -max_len=4096 -rss_limit_mb=2048 \
  -artifact_prefix="$build_dir/file-" "$corpus"

# Shader texts: the seeds include a 30 KB text nested past the parser's depth limit.
corpus="$build_dir/corpus/shader_parser"
rm -rf "$corpus"
mkdir -p "$corpus"
"$build_dir/make_shader_fuzz_seeds" "$corpus" "$build_dir/shader_parser.dict"
"$build_dir/shader_parser_fuzzer" -max_total_time="$seconds" -seed="$seed" -max_len=65536 -rss_limit_mb=2048 \
  -dict="$build_dir/shader_parser.dict" -artifact_prefix="$build_dir/shader-" "$corpus"

corpus="$build_dir/corpus/web_archive"
rm -rf "$corpus"
mkdir -p "$corpus"
"$build_dir/make_web_archive_fuzz_seeds" "$corpus"
"$build_dir/web_archive_fuzzer" -max_total_time="$seconds" -seed="$seed" -max_len=8192 -rss_limit_mb=2048 \
  -artifact_prefix="$build_dir/archive-" "$corpus"

# Triangle lists and pixel blocks, from an empty corpus: every input is valid.
corpus="$build_dir/corpus/geometry"
rm -rf "$corpus"
mkdir -p "$corpus"
"$build_dir/geometry_fuzzer" -max_total_time="$seconds" -seed="$seed" -max_len=8192 -rss_limit_mb=2048 \
  -artifact_prefix="$build_dir/geometry-" "$corpus"
# Stored vertex-data records of meshes, from one well-formed record per layout.
corpus="$build_dir/corpus/mesh_data"
rm -rf "$corpus"
mkdir -p "$corpus"
"$build_dir/make_mesh_fuzz_seeds" "$corpus"
"$build_dir/mesh_data_fuzzer" -max_total_time="$seconds" -seed="$seed" -max_len=8192 -rss_limit_mb=2048 \
  -artifact_prefix="$build_dir/mesh-data-" "$corpus"
# Whole stored mesh assets (plain and compressed, with submeshes, skin and
# blend shapes), from records the mesh itself wrote.
corpus="$build_dir/corpus/mesh_record"
rm -rf "$corpus"
mkdir -p "$corpus"
"$build_dir/make_mesh_record_fuzz_seeds" "$corpus"
"$build_dir/mesh_record_fuzzer" -max_total_time="$seconds" -seed="$seed" -max_len=8192 -rss_limit_mb=2048 \
  -artifact_prefix="$build_dir/mesh-record-" "$corpus"

# The download cache's "__info" files, from a few well-formed ones.
corpus="$build_dir/corpus/cache_info"
rm -rf "$corpus"
mkdir -p "$corpus"
printf -- '-1\n1700000000\n2\nCAB-a\nCAB-b\n' >"$corpus/entry"
printf -- '-1\n5\n0\nx\n' >"$corpus/empty-entry"
printf -- '1712345678\n1\n1699999000\n' >"$corpus/cache"
"$build_dir/cache_info_fuzzer" -max_total_time="$seconds" -seed="$seed" -max_len=4096 -rss_limit_mb=2048 \
  -artifact_prefix="$build_dir/cache-info-" "$corpus"

# Master-server host-list replies: a two-row table of the host columns.
corpus="$build_dir/corpus/master_server_reply"
rm -rf "$corpus"
mkdir -p "$corpus"
printf '\x4e\x00\x03rpg\x00\x02\x00\x09Game name\x01\x00\x02IP\x02\x00\x00\x00\x02\x00\x00\x00\x01\x01\x00\x04Demo\x01\x00\x00\x00\x04abcd\x00\x00\x00\x02\x00\x00' \
  >"$corpus/reply"
"$build_dir/master_server_reply_fuzzer" -max_total_time="$seconds" -seed="$seed" -max_len=4096 -rss_limit_mb=2048 \
  -artifact_prefix="$build_dir/master-server-" "$corpus"

# PNG and JPEG files, from small well-formed files of each kind the decoders take.
corpus="$build_dir/corpus/image_decoder"
rm -rf "$corpus"
mkdir -p "$corpus"
"$build_dir/make_image_fuzz_seeds" "$corpus"
"$build_dir/image_decoder_fuzzer" -max_total_time="$seconds" -seed="$seed" -max_len=8192 -rss_limit_mb=2048 \
  -artifact_prefix="$build_dir/image-" "$corpus"
