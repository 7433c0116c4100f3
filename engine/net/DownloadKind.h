#pragma once

namespace Engine::Net {

// What the response body becomes. Every kind keeps the raw bytes; the texture, bundle and audio kinds are
// then handed to the decoder registered for them (WebRequests::SetDecoder). None keeps no body at all.
enum class DownloadKind { None, Buffer, Texture, ContentBundle, Audio };

// The encoding expected of an audio download, for its decoder.
enum class AudioType { Unknown, OggVorbis, Mpeg, Wav };

} // namespace Engine::Net
