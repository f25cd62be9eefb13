/*
 * Turns PCM samples into the bytes of a sound file, built up in a string. The WAV path writes a
 * fixed header and then the raw samples. The Ogg path drives libvorbis: samples go into the
 * analysis state, blocks become packets, packets fill the Ogg stream, and finished pages are
 * appended to the output. The headers must be written first, then each chunk of samples is
 * followed by a drain, and finish comes last.
 */
#include "tools/assetc/AudioEncode.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <stdexcept>

namespace assetc
{

namespace
{

void put16(std::string& out, uint32_t v)
{
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>((v >> 8) & 0xFF));
}

// Low half first, so the bytes are little-endian as RIFF needs: 0x12345678 is written as 78 56 34
// 12.
void put32(std::string& out, uint32_t v)
{
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

void appendPage(std::string& out, const ogg_page& page)
{
    out.append(reinterpret_cast<const char*>(page.header), static_cast<size_t>(page.header_len));
    out.append(reinterpret_cast<const char*>(page.body), static_cast<size_t>(page.body_len));
}

// Owns the libvorbis encoder state for one stream.
struct VorbisEncoder
{
    vorbis_info info;
    vorbis_comment comment;
    vorbis_dsp_state dsp;
    vorbis_block block;
    ogg_stream_state stream;

    VorbisEncoder(const Pcm& pcm, double quality, int serial)
    {
        vorbis_info_init(&info);
        // The destructor does not run when a constructor throws, so `info` is cleared here by
        // hand.
        if (vorbis_encode_init_vbr(&info, pcm.channels, pcm.sampleRate, static_cast<float>(quality)) != 0)
        {
            vorbis_info_clear(&info);
            throw std::runtime_error("the Vorbis encoder rejects these settings");
        }
        vorbis_comment_init(&comment);
        vorbis_analysis_init(&dsp, &info);
        vorbis_block_init(&dsp, &block);
        ogg_stream_init(&stream, serial);
    }

    // Tears down in reverse order of setup, because the block refers to the dsp state and that
    // refers to `info`.
    ~VorbisEncoder()
    {
        ogg_stream_clear(&stream);
        vorbis_block_clear(&block);
        vorbis_dsp_clear(&dsp);
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }

    void writeHeaders(std::string& out)
    {
        ogg_packet id, comments, codebooks;
        vorbis_analysis_headerout(&dsp, &comment, &id, &comments, &codebooks);
        ogg_stream_packetin(&stream, &id);
        ogg_stream_packetin(&stream, &comments);
        ogg_stream_packetin(&stream, &codebooks);
        ogg_page page;
        // Flushing forces out pages that are not full, so the first audio packet starts on a fresh
        // page, as Ogg Vorbis requires.
        while (ogg_stream_flush(&stream, &page))
            appendPage(out, page);
    }

    void drain(std::string& out)
    {
        ogg_packet packet;
        ogg_page page;
        while (vorbis_analysis_blockout(&dsp, &block) == 1)
        {
            // No packet is taken here; the bitrate manager receives the block and hands packets
            // out below.
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            while (vorbis_bitrate_flushpacket(&dsp, &packet))
            {
                ogg_stream_packetin(&stream, &packet);
                // Gives a page only once enough data has gathered; the rest waits in `stream` for
                // a later drain or the flush in finish.
                while (ogg_stream_pageout(&stream, &page))
                    appendPage(out, page);
            }
        }
    }

    void finish(std::string& out)
    {
        // A count of zero marks the end of the stream, which lets drain get the last blocks out.
        vorbis_analysis_wrote(&dsp, 0);
        drain(out);
        ogg_page page;
        while (ogg_stream_flush(&stream, &page))
            appendPage(out, page);
    }
};

} // namespace

std::string encodeWav(const Pcm& pcm)
{
    const uint32_t dataBytes = static_cast<uint32_t>(pcm.samples.size() * 2);
    const uint32_t blockAlign = static_cast<uint32_t>(pcm.channels) * 2;
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    // The RIFF size leaves out its own 8 leading bytes: 44 - 8 = 36, plus the samples.
    put32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    put32(out, 16);
    put16(out, 1); // PCM
    put16(out, static_cast<uint32_t>(pcm.channels));
    put32(out, static_cast<uint32_t>(pcm.sampleRate));
    // Bytes per second: 44100 Hz stereo gives 44100 * 4 = 176400.
    put32(out, static_cast<uint32_t>(pcm.sampleRate) * blockAlign);
    put16(out, blockAlign);
    put16(out, 16);
    out += "data";
    put32(out, dataBytes);
    for (int16_t s : pcm.samples)
        put16(out, static_cast<uint16_t>(s));
    return out;
}

std::string encodeOgg(const Pcm& pcm, double quality, int serial)
{
    VorbisEncoder encoder(pcm, quality, serial);
    std::string out;
    encoder.writeHeaders(out);
    const size_t frames = pcm.frames();
    const size_t chunk = 4096;
    for (size_t done = 0; done < frames; done += chunk)
    {
        // 10000 frames go in as 4096, 4096 and 1808. The loop condition keeps n above zero, which
        // matters because zero would end the stream early.
        const size_t n = std::min(chunk, frames - done);
        float** buffer = vorbis_analysis_buffer(&encoder.dsp, static_cast<int>(n));
        // Splits interleaved samples into one buffer per channel: in stereo, frame 5 of channel 1
        // is sample 11. Dividing by 32768 maps -32768 to exactly -1.
        for (size_t i = 0; i < n; ++i)
            for (int c = 0; c < pcm.channels; ++c)
                buffer[c][i] = pcm.samples[(done + i) * static_cast<size_t>(pcm.channels) + static_cast<size_t>(c)] /
                               32768.0f;
        vorbis_analysis_wrote(&encoder.dsp, static_cast<int>(n));
        encoder.drain(out);
    }
    encoder.finish(out);
    return out;
}

} // namespace assetc
