/*
 * Builds complete WAV and Ogg Vorbis files in strings from float samples. The WAV side converts
 * the samples first, because the headers written before them need the data size. The Ogg side
 * feeds the encoder in chunks and moves each finished packet into pages, which are appended to the
 * result. The shorter overloads only fill in a format or a channel count.
 */
#include "AudioFixtures.h"

#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace audiotest
{
namespace
{

// Appends the low bytes of v, lowest first: 0x0102 in two bytes becomes 02 01. Negative samples
// arrive as two's complement, so cutting them to their width keeps their value.
void le(std::string& s, uint32_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        s += char((v >> (8 * i)) & 0xFF);
}

} // namespace

std::string wav(const std::vector<float>& samples, int channels, int rate, int format, int bits)
{
    std::string data;
    for (float f : samples)
    {
        // Floats are stored bit for bit. 8-bit WAV is unsigned around 128, so -1, 0 and 1 become
        // 1, 128 and 255; wider integers are signed, and 0.5 at 16 bits becomes 16384.
        if (format == 3)
        {
            uint32_t u;
            std::memcpy(&u, &f, 4);
            le(data, u, 4);
        }
        else if (bits == 8)
            le(data, uint32_t(std::lround(f * 127 + 128)), 1);
        else
            le(data, uint32_t(int32_t(std::lround(f * ((1u << (bits - 1)) - 1)))), bits / 8);
    }
    std::string out = "RIFF";
    // The size counts what follows this field: "WAVE", the format chunk with its header, the data
    // header and the data, which is the file length less 8.
    le(out, uint32_t(4 + 8 + 16 + 8 + data.size()), 4);
    out += "WAVEfmt ";
    le(out, 16, 4);
    le(out, format, 2);
    le(out, channels, 2);
    le(out, rate, 4);
    // Bytes per second, then bytes per frame: 44100 Hz, stereo, 16 bits gives 176400 and 4.
    le(out, rate * channels * bits / 8, 4);
    le(out, channels * bits / 8, 2);
    le(out, bits, 2);
    out += "data";
    le(out, uint32_t(data.size()), 4);
    return out + data;
}

std::string wav16(const std::vector<float>& samples, int channels, int rate)
{
    return wav(samples, channels, rate, 1, 16);
}

std::vector<float> constant(float level, size_t frames, int channels)
{
    return std::vector<float>(frames * channels, level);
}

std::string ogg(const std::vector<float>& samples, int rate, const std::vector<std::string>& comments)
{
    return ogg(samples, 1, rate, comments);
}

std::string ogg(const std::vector<float>& samples, int channels, int rate,
                const std::vector<std::string>& comments)
{
    vorbis_info vi;
    vorbis_info_init(&vi);
    vorbis_encode_init_vbr(&vi, channels, rate, 0.4f);
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    for (const std::string& comment : comments)
        vorbis_comment_add(&vc, comment.c_str());
    vorbis_dsp_state vd;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block vb;
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, 7);
    std::string out;
    ogg_page page;
    // Without flush only pages that are full enough come out; with it, whatever is waiting is
    // forced into a page.
    auto writePages = [&](bool flush)
    {
        while (flush ? ogg_stream_flush(&os, &page) : ogg_stream_pageout(&os, &page))
        {
            out.append(reinterpret_cast<char*>(page.header), page.header_len);
            out.append(reinterpret_cast<char*>(page.body), page.body_len);
        }
    };
    ogg_packet header, comment, code;
    vorbis_analysis_headerout(&vd, &vc, &header, &comment, &code);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comment);
    ogg_stream_packetin(&os, &code);
    // Vorbis requires audio to start on a fresh page after the three header packets.
    writePages(true);
    size_t at = 0;
    for (;;)
    {
        // Counts whole frames: 2205 of them go in as 1024, 1024 and 157, and then 0 ends the loop.
        const size_t n = std::min<size_t>(1024, (samples.size() - at) / size_t(channels));
        if (n > 0)
        {
            float** buffer = vorbis_analysis_buffer(&vd, int(n));
            for (size_t f = 0; f < n; ++f, at += size_t(channels))
                for (int c = 0; c < channels; ++c)
                    buffer[c][f] = samples[at + size_t(c)];
        }
        // Writing 0 frames tells the encoder the stream has ended, so the last round must still
        // come through here and drain the remaining blocks before the break.
        vorbis_analysis_wrote(&vd, int(n));
        while (vorbis_analysis_blockout(&vd, &vb) == 1)
        {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&vd, &packet))
            {
                ogg_stream_packetin(&os, &packet);
                writePages(false);
            }
        }
        if (n == 0)
            break;
    }
    writePages(true);
    // The encoder state refers to vi, so the info is cleared last, after the block and the state.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return out;
}

} // namespace audiotest
