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

# An empty corpus folder of that name under the build, its path on stdout.
fresh_corpus() {
  local dir="$build_dir/corpus/$1"
  rm -rf "$dir"
  mkdir -p "$dir"
  echo "$dir"
}

# run_fuzzer TARGET MAX_LEN ARTIFACT_PREFIX CORPUS [OPTION...]: one bounded run
# with the shared seed and memory limit; crashes land under the prefix.
run_fuzzer() {
  local fuzzer=$1 max_len=$2 prefix=$3 dir=$4
  shift 4
  "$build_dir/$fuzzer" -max_total_time="$seconds" -seed="$seed" -max_len="$max_len" -rss_limit_mb=2048 "$@" \
    -artifact_prefix="$build_dir/$prefix" "$dir"
}

corpus=$(fresh_corpus serialized_object)
"$build_dir/make_fuzz_seeds" "$corpus"

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
# The input size bound keeps each run quick; bigger inputs add nothing the
# counts and offsets of small ones do not reach.
run_fuzzer serialized_object_fuzzer 4096 "" "$corpus"

corpus=$(fresh_corpus serialized_file)
"$build_dir/make_loading_fuzz_seeds" "$corpus"
run_fuzzer serialized_file_fuzzer 4096 "file-" "$corpus"

# Shader texts: the seeds include a 30 KB text nested past the parser's depth limit.
corpus=$(fresh_corpus shader_parser)
"$build_dir/make_shader_fuzz_seeds" "$corpus" "$build_dir/shader_parser.dict"
run_fuzzer shader_parser_fuzzer 65536 "shader-" "$corpus" -dict="$build_dir/shader_parser.dict"

corpus=$(fresh_corpus web_archive)
"$build_dir/make_web_archive_fuzz_seeds" "$corpus"
run_fuzzer web_archive_fuzzer 8192 "archive-" "$corpus"

# Triangle lists and pixel blocks, from an empty corpus: every input is valid.
corpus=$(fresh_corpus geometry)
run_fuzzer geometry_fuzzer 8192 "geometry-" "$corpus"
# Stored vertex-data records of meshes, from one well-formed record per layout.
corpus=$(fresh_corpus mesh_data)
"$build_dir/make_mesh_fuzz_seeds" "$corpus"
run_fuzzer mesh_data_fuzzer 8192 "mesh-data-" "$corpus"
# Whole stored mesh assets (plain and compressed, with submeshes, skin and
# blend shapes), from records the mesh itself wrote.
corpus=$(fresh_corpus mesh_record)
"$build_dir/make_mesh_record_fuzz_seeds" "$corpus"
run_fuzzer mesh_record_fuzzer 8192 "mesh-record-" "$corpus"

# The download cache's "__info" files, from a few well-formed ones.
corpus=$(fresh_corpus cache_info)
printf -- '-1\n1700000000\n2\nCAB-a\nCAB-b\n' >"$corpus/entry"
printf -- '-1\n5\n0\nx\n' >"$corpus/empty-entry"
printf -- '1712345678\n1\n1699999000\n' >"$corpus/cache"
run_fuzzer cache_info_fuzzer 4096 "cache-info-" "$corpus"

# Master-server host-list replies: a two-row table of the host columns.
corpus=$(fresh_corpus master_server_reply)
printf '\x4e\x00\x03rpg\x00\x02\x00\x09Game name\x01\x00\x02IP\x02\x00\x00\x00\x02\x00\x00\x00\x01\x01\x00\x04Demo\x01\x00\x00\x00\x04abcd\x00\x00\x00\x02\x00\x00' \
  >"$corpus/reply"
run_fuzzer master_server_reply_fuzzer 4096 "master-server-" "$corpus"

# PNG and JPEG files, from small well-formed files of each kind the decoders take.
corpus=$(fresh_corpus image_decoder)
"$build_dir/make_image_fuzz_seeds" "$corpus"
run_fuzzer image_decoder_fuzzer 8192 "image-" "$corpus"

# Stored texture records (2D, cube, volume), from records the textures wrote.
corpus=$(fresh_corpus stored_texture)
"$build_dir/make_texture_fuzz_seeds" "$corpus"
run_fuzzer stored_texture_fuzzer 8192 "texture-" "$corpus"
