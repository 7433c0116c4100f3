/*
 * Packs added files into a zip held in memory and returns its bytes. Add only collects; path and
 * duplicate checks wait for Finish, which leaves the list unchanged. Finish writes the archive to
 * a libzip buffer source, closes it, then reads the buffer back into a string.
 */
#include "engine/bundles/BundleWriter.h"

#include "engine/bundles/BundlePath.h"

#include <zip.h>

#include <algorithm>

namespace Engine::Bundles {

void BundleWriter::Add(std::string path, std::string bytes) {
    _files.emplace_back(std::move(path), std::move(bytes));
}

Result<std::string> BundleWriter::Finish() const {
    for (std::size_t i = 0; i < _files.size(); ++i) {
        if (!IsSafeBundlePath(_files[i].first))
            return Fail("\"{}\" is not a path inside a bundle", _files[i].first);
        for (std::size_t j = 0; j < i; ++j)
            if (_files[j].first == _files[i].first) return Fail("\"{}\" is given twice", _files[i].first);
    }
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &error);
    if (!target) return Fail("cannot make a zip in memory: {}", zip_error_strerror(&error));
    // A second reference: zip_close gives up the archive's own, and the buffer must outlive that
    // to be read back.
    zip_source_keep(target);
    zip_t* archive = zip_open_from_source(target, ZIP_TRUNCATE, &error);
    if (!archive) {
        zip_source_free(target);
        return Fail("cannot make a zip in memory: {}", zip_error_strerror(&error));
    }
    bool ok = true;
    for (const auto& [path, bytes] : _files) {
        // The last 0 leaves the bytes owned by _files; libzip reads them as late as zip_close, so
        // they must stay in place until then.
        zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
        const zip_int64_t index = source ? zip_file_add(archive, path.c_str(), source, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0) {
            // zip_file_add takes over the source only when it succeeds.
            if (source) zip_source_free(source);
            ok = false;
            break;
        }
        // Pictures, models and clips are compressed already or barely shrink; text is worth deflating.
        const bool text = path.ends_with(".json") || path.ends_with(".gltf");
        zip_set_file_compression(archive, static_cast<zip_uint64_t>(index),
                                 text ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 0);
    }
    // The text belongs to the archive, so it is copied before zip_discard frees it.
    std::string failure = ok ? "" : zip_strerror(archive);
    if (!ok) {
        zip_discard(archive);
        zip_source_free(target);
        return Fail("cannot add to the zip: {}", failure);
    }
    // A failed close leaves the archive open, so it still has to be discarded.
    if (zip_close(archive) != 0) {
        failure = zip_strerror(archive);
        zip_discard(archive);
        zip_source_free(target);
        return Fail("cannot finish the zip: {}", failure);
    }
    std::string bytes;
    zip_stat_t stat;
    if (zip_source_stat(target, &stat) == 0 && zip_source_open(target) == 0) {
        bytes.resize(static_cast<std::size_t>(stat.size));
        const zip_int64_t read = zip_source_read(target, bytes.data(), bytes.size());
        zip_source_close(target);
        // A short read empties the string, which the test below reports as a failure.
        if (read != static_cast<zip_int64_t>(bytes.size())) bytes.clear();
    }
    zip_source_free(target);
    if (bytes.empty()) return Fail("cannot read the finished zip back");
    return bytes;
}

} // namespace Engine::Bundles
