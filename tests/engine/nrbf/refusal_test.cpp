/*
 * Feeds damaged, hand-built and random bytes to the decoder and checks that it refuses them with a
 * DecodeError whose offset lies within the input. Most tests go through DecodeFailure, which turns
 * the exception into an optional that they assert on before reading its offset and message.
 * Damaged inputs start from stored fixtures; malformed ones are assembled by Stream, which writes
 * a header and then runs a callback that adds records. The last test checks the opposite: a huge
 * but well-formed array is accepted without storing its slots.
 */
#include "engine/nrbf/ByteWriter.h"
#include "engine/nrbf/DecodeError.h"
#include "engine/nrbf/Reader.h"
#include "engine/nrbf/SavedListCodec.h"
#include "tests/support/engine/FileBytes.h"

#include <functional>
#include <gtest/gtest.h>
#include <random>

namespace {

using Engine::Nrbf::ByteWriter;
using Engine::Nrbf::DecodeError;

std::string Fixture(const std::string& name) {
    return Testing::ReadFileBytes(std::string(ZEV21_SOURCE_DIR) + "/tests/fixtures/nrbf/" + name);
}

const std::vector<std::string> FixtureFiles{"favorites_empty.bin",    "favorites_two.bin",
                                            "cart_two.bin",           "history_three.bin",
                                            "assetbundles21_two.bin", "datasets_one.bin"};

// The error decoding `bytes` gives; fails the test when they decode.
std::optional<DecodeError> DecodeFailure(const std::string& bytes) {
    try {
        Engine::Nrbf::SavedListCodec::Decode(bytes);
    } catch (const DecodeError& error) {
        return error;
    }
    // An empty result means the bytes decoded, and callers must assert on it before using the
    // error. An exception of another type is not caught here and fails the running test.
    return std::nullopt;
}

TEST(NrbfRefusalTest, EveryTruncationOfEveryFixtureIsRefusedAtOrBeforeItsEnd) {
    for (auto& file : FixtureFiles) {
        auto bytes = Fixture(file);
        // Starts with no bytes at all and stops one short of the full file, since the whole
        // fixture does decode.
        for (std::size_t length = 0; length < bytes.size(); ++length) {
            SCOPED_TRACE(file + " cut to " + std::to_string(length));
            auto error = DecodeFailure(bytes.substr(0, length));
            ASSERT_TRUE(error.has_value());
            EXPECT_LE(error->Offset(), length);
        }
    }
}

// One overwrite of a fixture at offset `at`, with the offset and part of the message expected from
// the refusal. The two offsets can differ, because a bad value may be reported at the start of its
// record or only further on.
struct Corruption {
    const char* file;
    std::size_t at;
    std::string bytes;
    std::size_t errorOffset;
    const char* reason;
};

TEST(NrbfRefusalTest, CorruptedLengthsAndCountsAreRefusedWhereTheyStand) {
    // Numbers are stored low byte first, so 00 00 00 40 reads as 1073741824. Setting the high bit
    // of a one-byte string length pulls the next byte into the length: F0 followed by "{" (123)
    // gives 112 + 123 * 128 = 15856. In the last case the count 5 is at 0x264, but the error
    // points at the record type one byte before it.
    const std::vector<Corruption> cases{
        {"favorites_empty.bin", 0x16, "\xFF", 0x16, "string length 8447 exceeds"},
        {"favorites_empty.bin", 0x86, std::string("\xFF\xFF\xFF\x7F", 4), 0x86,
         "member count 2147483647 exceeds"},
        {"favorites_two.bin", 0x1D8, "\xF0", 0x1D8, "string length 15856 exceeds"},
        {"cart_two.bin", 0x1CC, std::string("\xFF\xFF\xFF\xFF", 4), 0x1CC, "array length is negative"},
        {"history_three.bin", 0x1B7, std::string("\x09\0\0\0", 4), 0x1BF, "list size 9 exceeds"},
        {"datasets_one.bin", 0x1C3, std::string("\0\0\0\x40", 4), 0x1C3, "array rank 1073741824 exceeds"},
        {"assetbundles21_two.bin", 0x264, "\x05", 0x263, "run of 5 nulls does not fit the 2 slots left"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " at " + std::to_string(c.at));
        auto bytes = Fixture(c.file);
        // Overwrites as many bytes as it puts in, so the file keeps its size and the bytes around
        // the change keep their offsets.
        bytes.replace(c.at, c.bytes.size(), c.bytes);
        auto error = DecodeFailure(bytes);
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(error->Offset(), c.errorOffset) << error->what();
        EXPECT_NE(std::string(error->what()).find(c.reason), std::string::npos) << error->what();
    }
}

// A stream header for root `root`, then whatever `body` writes.
std::string Stream(const std::function<void(ByteWriter&)>& body, std::int32_t root = 1,
                   std::int32_t major = 1) {
    // The header takes 17 bytes: the record type and four 32-bit numbers. The defaults make object
    // 1 the root and give a version the reader accepts; a case changes them only to test that
    // part.
    ByteWriter out;
    out.WriteByte(0);
    out.WriteInt32(root);
    out.WriteInt32(-1);
    out.WriteInt32(major);
    out.WriteInt32(0);
    body(out);
    return out.Take();
}

// A system class record of one Object-typed member named "next".
void LinkClass(ByteWriter& out, std::int32_t id) {
    // Writes the class description but no value for "next". The caller must add one, and the "end
    // inside a value" case leaves it out on purpose.
    out.WriteByte(4);
    out.WriteInt32(id);
    out.WriteString("Link");
    out.WriteInt32(1);
    out.WriteString("next");
    out.WriteByte(2);
}

void Reference(ByteWriter& out, std::int32_t id) {
    out.WriteByte(9);
    out.WriteInt32(id);
}

void StringRecord(ByteWriter& out, std::int32_t id, std::string_view text) {
    out.WriteByte(6);
    out.WriteInt32(id);
    out.WriteString(text);
}

struct BadStream {
    const char* name;
    std::string bytes;
    const char* reason;
};

TEST(NrbfRefusalTest, MalformedStreamsAreRefusedWithTheirReason) {
    // Apart from what a case is about, its stream is kept well formed, so the expected reason is
    // the one that is met. The last two cases are sound as streams and are refused only because
    // their root is not a saved list.
    const std::vector<BadStream> cases{
        {"not a stream", "\x01\x02", "no stream header"},
        {"other version", Stream([](ByteWriter&) {}, 1, 2), "unsupported stream version 2.0"},
        {"self cycle", Stream([](ByteWriter& o) {
             LinkClass(o, 1);
             Reference(o, 1);
             o.WriteByte(11);
         }),
         "reference cycle"},
        {"two-object cycle", Stream([](ByteWriter& o) {
             LinkClass(o, 1);
             Reference(o, 2);
             // Object 2 reuses the class description of object 1, so only its own id, the id 1 and
             // the member value follow. Object 1 then points to 2 and 2 back to 1.
             o.WriteByte(1);
             o.WriteInt32(2);
             o.WriteInt32(1);
             Reference(o, 1);
             o.WriteByte(11);
         }),
         "reference cycle"},
        {"dangling reference", Stream([](ByteWriter& o) {
             LinkClass(o, 1);
             Reference(o, 7);
             o.WriteByte(11);
         }),
         "reference to missing object 7"},
        {"missing root",
         Stream(
             [](ByteWriter& o) {
                 // The only object has id 1 while the header names 5 as the root.
                 StringRecord(o, 1, "x");
                 o.WriteByte(11);
             },
             5),
         "root object 5 is not in the stream"},
        {"duplicate id", Stream([](ByteWriter& o) {
             StringRecord(o, 1, "a");
             StringRecord(o, 1, "b");
             o.WriteByte(11);
         }),
         "object id 1 defined twice"},
        {"object id 0", Stream([](ByteWriter& o) {
             StringRecord(o, 0, "a");
             o.WriteByte(11);
         }),
         "object id 0"},
        {"unknown library", Stream([](ByteWriter& o) {
             o.WriteByte(5);
             o.WriteInt32(1);
             o.WriteString("A");
             o.WriteInt32(0);
             // Library id 9 was never introduced by a library record, which must come before a
             // class that uses it.
             o.WriteInt32(9);
             o.WriteByte(11);
         }),
         "unknown library id 9"},
        {"metadata of no class", Stream([](ByteWriter& o) {
             StringRecord(o, 4, "x");
             o.WriteByte(1);
             o.WriteInt32(1);
             // Object 4 exists but is a string, so it has no class description to borrow.
             o.WriteInt32(4);
             o.WriteByte(11);
         }),
         "names no earlier class"},
        {"bytes after the end", Stream([](ByteWriter& o) {
             StringRecord(o, 1, "a");
             o.WriteByte(11);
             o.WriteByte(0);
         }),
         "1 bytes after the message end"},
        {"null run in a class", Stream([](ByteWriter& o) {
             LinkClass(o, 1);
             o.WriteByte(13);
             // A member holds exactly one value, so a run covering 2 nulls has no place there,
             // unlike in an array.
             o.WriteByte(2);
             o.WriteByte(11);
         }),
         "run of nulls in a class member"},
        {"null run of zero", Stream([](ByteWriter& o) {
             o.WriteByte(17);
             o.WriteInt32(1);
             o.WriteInt32(3);
             o.WriteByte(14);
             // A run of zero would fill none of the 3 slots of the array.
             o.WriteInt32(0);
             o.WriteByte(11);
         }),
         "run of 0 nulls"},
        {"invalid UTF-8", Stream([](ByteWriter& o) {
             o.WriteByte(6);
             o.WriteInt32(1);
             // WriteRaw is used so that the length prefix 2 is part of the literal. C3 opens a
             // two-byte sequence, but 28 is not a continuation byte.
             o.WriteRaw("\x02\xC3\x28");
         }),
         "invalid UTF-8"},
        {"encoded surrogate", Stream([](ByteWriter& o) {
             o.WriteByte(6);
             o.WriteInt32(1);
             // ED A0 80 has the shape of a three-byte sequence but stands for U+D800, a surrogate,
             // which UTF-8 does not allow.
             o.WriteRaw("\x03\xED\xA0\x80");
         }),
         "invalid UTF-8"},
        {"length prefix too long", Stream([](ByteWriter& o) {
             o.WriteByte(6);
             o.WriteInt32(1);
             // Four bytes give 28 bits, and 0F adds four more, making 4294967295, which is more
             // than a signed 32-bit length can hold.
             o.WriteRaw("\xFF\xFF\xFF\xFF\x0F");
         }),
         "string length prefix out of range"},
        {"primitives beyond the input", Stream([](ByteWriter& o) {
             o.WriteByte(15);
             o.WriteInt32(1);
             // The array declares 1000 elements and the stream ends right after the element type,
             // so the count has to be checked against the bytes left.
             o.WriteInt32(1000);
             o.WriteByte(8);
         }),
         "exceeds"},
        {"unknown primitive type", Stream([](ByteWriter& o) {
             o.WriteByte(4);
             o.WriteInt32(1);
             o.WriteString("A");
             o.WriteInt32(1);
             o.WriteString("n");
             o.WriteByte(0);
             // The byte before says that the member is a primitive, and this one says which; 4 is
             // not a known type.
             o.WriteByte(4);
         }),
         "unknown primitive type 4"},
        {"unknown record", Stream([](ByteWriter& o) { o.WriteByte(32); }), "unexpected record type 32"},
        {"end inside a value", Stream([](ByteWriter& o) {
             LinkClass(o, 1);
             o.WriteByte(11);
         }),
         "unexpected record type 11 in a value"},
        {"root not a class", Stream([](ByteWriter& o) {
             StringRecord(o, 1, "a");
             o.WriteByte(11);
         }),
         "root object is not a class record"},
        {"other root class", Stream([](ByteWriter& o) {
             LinkClass(o, 1);
             o.WriteByte(10);
             o.WriteByte(11);
         }),
         "class Link is not a saved list"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto error = DecodeFailure(c.bytes);
        ASSERT_TRUE(error.has_value());
        EXPECT_LE(error->Offset(), c.bytes.size());
        EXPECT_NE(std::string(error->what()).find(c.reason), std::string::npos) << error->what();
    }
}

TEST(NrbfRefusalTest, RandomAndMutatedInputsAreRefusedOrDecodedNeverAnythingElse) {
    // The fixed seed gives the same inputs on each run, so a failure can be repeated.
    std::mt19937 random(21);
    auto randomBytes = [&](std::size_t count) {
        std::string bytes(count, '\0');
        for (auto& b : bytes) b = static_cast<char>(random() & 0xFF);
        return bytes;
    };
    std::vector<std::string> inputs;
    for (int i = 0; i < 2000; ++i) {
        inputs.push_back(randomBytes(random() % 300));
        // A valid header in front lets the random bytes reach the record parsing; without it,
        // nearly every input would stop at the header check.
        inputs.push_back(Stream([](ByteWriter&) {}) + randomBytes(random() % 300));
    }
    for (auto& file : FixtureFiles) {
        auto bytes = Fixture(file);
        for (int i = 0; i < 500; ++i) {
            auto mutated = bytes;
            for (int flips = 1 + random() % 4; flips > 0; --flips) {
                // The new byte may equal the old one or land in plain text, so some mutated inputs
                // can still decode, and the test allows that.
                mutated[random() % mutated.size()] = static_cast<char>(random() & 0xFF);
            }
            inputs.push_back(mutated);
        }
    }
    int refused = 0;
    for (auto& input : inputs) {
        try {
            // Only DecodeError is caught, so any other exception ends the test as a failure.
            Engine::Nrbf::SavedListCodec::Decode(input);
        } catch (const DecodeError& error) {
            ++refused;
            ASSERT_LE(error.Offset(), input.size());
        }
    }
    // The 2000 rounds add two random inputs each, which makes 4000. The mutated fixtures may add
    // to the count but are not required to.
    EXPECT_GE(refused, 4000) << "every purely random input, at least, is refused";
}

TEST(NrbfRefusalTest, AHugeDeclaredArrayOfNullsCostsNoMemory) {
    auto bytes = Stream([](ByteWriter& o) {
        o.WriteByte(16);
        o.WriteInt32(1);
        // The array declares 2147483647 slots, and the single null run below covers all of them,
        // so the stream is complete in a few bytes.
        o.WriteInt32(0x7FFFFFFF);
        o.WriteByte(14);
        o.WriteInt32(0x7FFFFFFF);
        o.WriteByte(11);
    });
    auto graph = Engine::Nrbf::Reader::Read(bytes);
    auto& array = std::get<Engine::Nrbf::ArrayObject>(graph.Find(1)->content);
    EXPECT_EQ(array.Length(), 0x7FFFFFFFu);
    // Null slots are not stored as items. The length comes from the declared size alone, which is
    // what keeps such an array cheap to read.
    EXPECT_TRUE(array.items.empty());
}

} // namespace
