#pragma once
// The seed corpora of the fuzz targets: each writer fills DIR/<target> with a few valid inputs
// (and near-misses) of its reader, so the fuzzer starts from the shapes the game really reads.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace fuzz_seeds {

using Bytes = std::vector<std::uint8_t>;

void Write(const std::filesystem::path& path, const Bytes& bytes);
Bytes Text(const std::string& text);

void WriteArchiveSeeds(const std::filesystem::path& root);  // archive_reader, pak_decompress
void WriteRecordSeeds(const std::filesystem::path& root);   // config_file, score_file, replay_file
void WriteCsvSeeds(const std::filesystem::path& root);      // csv_reader
void WriteWavSeeds(const std::filesystem::path& root);      // wav_decoder
void WriteMqoSeeds(const std::filesystem::path& root);      // mqo_parser
// png_image, vorbis_stream, clip_decoder, theora_clip
void WriteMediaSeeds(const std::filesystem::path& root);
void WritePathSeeds(const std::filesystem::path& root);  // archive_paths, model_load

}  // namespace fuzz_seeds
