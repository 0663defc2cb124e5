/*
 * Checks the streaming Base64 coder against the one-shot coder in both directions and for many
 * chunk sizes, then its handling of padding, bad input and closing. Decode pulls a text through
 * the stream piece by piece, while the encoder writes to a memory stream whose contents are
 * compared as they grow.
 */
#include "framework_ext/io/base64_stream.h"

#include <gtest/gtest.h>

#include "base/digests.h"
#include "base/errors.h"

namespace Modules::Quorin::Io::Base64 {
namespace {

std::string Decode(std::string_view text, std::size_t chunkSize = 5) {
    Base::MemoryStream input(Base::ToBytes(text));
    Base64Stream decoder(input, Base64StreamMode::Decode);
    Base::Bytes chunk(chunkSize);
    std::string decoded;
    // A count of zero ends the loop, so chunkSize must be at least 1.
    while (const std::size_t count = decoder.Read(chunk)) {
        decoded.append(chunk.begin(), chunk.begin() + count);
    }
    return decoded;
}

TEST(Base64Stream, AgreesWithTheOneShotCoderForAnyChunkingAndAfterEveryFlush) {
    for (const std::size_t length : {0, 1, 2, 3, 4, 256, 257, 258}) {
        std::string data;
        while (data.size() < length) {
            // The step 167 is odd, so 256 bytes in a row take each byte value once.
            data.push_back(static_cast<char>(data.size() * 167 + 251));
        }
        for (const std::size_t chunkSize : {1, 2, 3, 4, 7, 1000}) {
            Base::MemoryStream output;
            Base64Stream encoder(output, Base64StreamMode::Encode);
            for (std::size_t start = 0; start < length; start += chunkSize) {
                // A flush completes the text with padding, and a later write has to replace it:
                // one byte gives two letters and "==", which must not remain in the middle.
                ASSERT_EQ(Base::TextOf(output.Contents()), Base::ToBase64(data.substr(0, start)));
                encoder.Write(data.substr(start, chunkSize));
                if (start + chunkSize < length) {
                    encoder.Flush();
                }
            }
            encoder.Close();
            EXPECT_EQ(Base::TextOf(output.Contents()), Base::ToBase64(data));
            EXPECT_FALSE(output.IsClosed());
            EXPECT_EQ(Decode(Base::ToBase64(data), chunkSize), data);
        }
    }
}

TEST(Base64Stream, PaddingDoesNotDisturbTheNextGroup) {
    // The groups decode to f, fo, f and foo.
    EXPECT_EQ(Decode("Zg==Zm8=Zg==Zm9v"), "ffoffoo");
}

TEST(Base64Stream, BadInputIsAnError) {
    for (const char* text : {"Zm9v\nZm9v", "Zm-_", "Zm9\xff", "====", "A===", "Zg======"}) {
        EXPECT_THROW(Decode(text), Base::FormatError) << text;
    }
    // These texts end inside a group of four, which is a different error from a wrong character or
    // misplaced padding.
    for (const char* text : {"Z", "Zm8", "Zm9vZg="}) {
        EXPECT_THROW(Decode(text), Base::EndOfStreamError) << text;
    }
}

TEST(Base64Stream, WorksInOneDirectionAndClosesItsBaseOnlyOnRequest) {
    Base::MemoryStream memory;
    EXPECT_THROW(Base64Stream(memory, Base64StreamMode::Encode).ReadByte(), Base::NotSupportedError);
    EXPECT_THROW(Base64Stream(memory, Base64StreamMode::Decode).WriteByte(1), Base::NotSupportedError);

    // The second argument hands over the closing of the base stream; the encoder above, made
    // without it, leaves its output open.
    Base64Writer writer(memory, true);
    writer.Write('f');
    writer.Dispose();
    EXPECT_EQ(Base::TextOf(memory.Contents()), "Zg==");
    EXPECT_TRUE(memory.IsClosed());
}

}  // namespace
}  // namespace Modules::Quorin::Io::Base64
