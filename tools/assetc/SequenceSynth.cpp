/*
 * Turns a score of instruments, patterns and song sections into a flat list of timed synthesizer
 * notes, then compiles that list as a synth source. Instruments are read first, patterns next and
 * the song last, because a pattern is checked against its instrument and a section looks its
 * patterns up by name. Playing a section goes from tokens to steps to notes, with beats becoming
 * seconds on the way. One Context carries the tempo, both lookup tables and the growing note list
 * through these stages.
 */
#include "tools/assetc/SequenceSynth.h"

#include "tools/assetc/CompileError.h"
#include "tools/assetc/JsonSource.h"
#include "tools/assetc/SourceCompiler.h"
#include "tools/assetc/Synth.h"

#include <cmath>
#include <map>
#include <sstream>
#include <vector>

namespace assetc
{
namespace
{

using Json = nlohmann::ordered_json;

struct Instrument
{
    Json voice; // synth fields copied into every note (wave, envelope, vibrato, ...)
    double volume = 0.5;
    double pan = 0;
    double slide = 0;  // semitones the pitch moves over one note
    double length = 0; // fixed note length in seconds; 0 follows the score
    double detune = 0; // cents; above 0 every note becomes two voices, one each side
    double spread = 0; // pan distance between those two voices
    double noteHz = 0; // what an "x" plays; 0 when the instrument has no note of its own
};

// Tokens stay as text and are parsed again for each step played, which lets playPattern recognise
// a hold by comparing plain words.
struct Pattern
{
    std::string instrument;
    double step = 0.25; // beats
    std::vector<std::string> tokens;
};

struct Context
{
    explicit Context(const std::string& f) : file(f) {}

    // A reference, so the string given to the constructor must outlive the Context.
    const std::string& file;
    double secondsPerBeat = 0;
    std::map<std::string, Instrument> instruments;
    std::map<std::string, Pattern> patterns;
    Json notes = Json::array();

    [[noreturn]] void fail(const std::string& text) const { throw CompileError(file, 0, text); }
};

// The fallback is returned without a range check, so a caller can pass a value outside lo..hi to
// detect a missing field, as expandScore does with tempo.
double numberField(const Context& c, const Json& obj, const char* key, double fallback, double lo, double hi,
                   const std::string& where)
{
    if (!obj.contains(key))
        return fallback;
    const Json& v = obj[key];
    if (!v.is_number())
        c.fail(where + ": \"" + key + "\" must be a number");
    double d = v.get<double>();
    // Written as a negated "in range" test so that a NaN, which fails both comparisons, is refused
    // too.
    if (!(d >= lo && d <= hi))
        c.fail(where + ": \"" + key + "\" out of range");
    return d;
}

Instrument readInstrument(const Context& c, const std::string& name, const Json& j)
{
    std::string where = "instrument \"" + name + "\"";
    if (!j.is_object())
        c.fail(where + ": must be an object");
    Instrument in;
    // Fields the score itself interprets; everything else goes to the synthesizer untouched.
    static const char* own[] = {"volume", "pan", "slide", "length", "detune", "spread", "note"};
    in.voice = Json::object();
    for (auto it = j.begin(); it != j.end(); ++it)
    {
        bool isOwn = false;
        for (const char* k : own)
            isOwn = isOwn || it.key() == k;
        // Fields are sorted out by exclusion, so a new score-level field must be added to own as
        // well, or it would also be copied into the notes.
        if (!isOwn)
            in.voice[it.key()] = it.value();
    }
    if (!in.voice.contains("wave"))
        c.fail(where + ": \"wave\" is required");
    in.volume = numberField(c, j, "volume", 0.5, 0, 1, where);
    in.pan = numberField(c, j, "pan", 0, -1, 1, where);
    in.slide = numberField(c, j, "slide", 0, -96, 96, where);
    in.length = numberField(c, j, "length", 0, 0, 60, where);
    in.detune = numberField(c, j, "detune", 0, 0, 100, where);
    in.spread = numberField(c, j, "spread", 0, 0, 2, where);
    if (j.contains("note"))
    {
        // Noise and drums are easier to tune in Hz than by note name.
        const Json& n = j["note"];
        // The number branch assigns noteHz and tests it in one expression. Zero has to be refused
        // because noteHz == 0 means that the instrument has no note.
        bool ok = n.is_number() ? (in.noteHz = n.get<double>()) > 0 && in.noteHz < 100000
                                : n.is_string() && noteFrequency(n.get<std::string>(), in.noteHz);
        if (!ok)
            c.fail(where + ": \"note\" must be a note name such as \"C2\" or a frequency in Hz");
    }
    return in;
}

Pattern readPattern(const Context& c, const std::string& name, const Json& j)
{
    std::string where = "pattern \"" + name + "\"";
    if (!j.is_object() || !j.contains("instrument") || !j["instrument"].is_string() || !j.contains("notes") ||
        !j["notes"].is_string())
        c.fail(where + ": needs \"instrument\" and \"notes\" texts");
    Pattern p;
    p.instrument = j["instrument"].get<std::string>();
    // Relies on the instruments being loaded already, and lets later code use instruments.at()
    // without a lookup failure.
    if (!c.instruments.count(p.instrument))
        c.fail(where + ": unknown instrument \"" + p.instrument + "\"");
    // The lower bound keeps step above zero, since playPattern divides by it.
    p.step = numberField(c, j, "step", 0.25, 1.0 / 64, 64, where);
    std::istringstream words(j["notes"].get<std::string>());
    for (std::string w; words >> w;)
        if (w != "|") // bar lines are for the reader only
            p.tokens.push_back(w);
    // An empty list would make playPattern take an index modulo zero.
    if (p.tokens.empty())
        c.fail(where + ": has no steps");
    // A leading hold has no note to extend, and when the pattern loops it would lengthen the last
    // note of the previous pass.
    if (p.tokens.front() == "-")
        c.fail(where + ": cannot start with a hold (\"-\")");
    return p;
}

// One step token: "." rest, "-" hold, "x" the instrument's note, or notes joined by "+",
// optionally followed by "@" and a loudness from 0 to 1.
struct Step
{
    enum Kind
    {
        Rest,
        Hold,
        Play
    } kind = Rest;
    std::vector<double> frequencies;
    double velocity = 1;
};

Step parseStep(const Context& c, const Instrument& in, const std::string& token, const std::string& where)
{
    Step s;
    if (token == ".")
        return s;
    if (token == "-")
    {
        s.kind = Step::Hold;
        return s;
    }
    s.kind = Step::Play;
    std::string body = token;
    if (auto at = token.find('@'); at != std::string::npos)
    {
        body = token.substr(0, at);
        std::string v = token.substr(at + 1);
        char* end = nullptr;
        s.velocity = std::strtod(v.c_str(), &end);
        // The empty check is needed because strtod returns 0 for empty text and stops at its end,
        // so "C4@" would otherwise pass as loudness 0.
        if (v.empty() || *end != '\0' || !(s.velocity >= 0 && s.velocity <= 1))
            c.fail(where + ": bad loudness in \"" + token + "\"");
    }
    std::istringstream parts(body);
    for (std::string n; std::getline(parts, n, '+');)
    {
        double hz = in.noteHz;
        // For "x" the instrument's own frequency is used and only has to be nonzero; for other
        // names noteFrequency overwrites hz.
        if (n == "x" ? hz == 0 : !noteFrequency(n, hz))
            c.fail(where +
                   (n == "x" ? ": \"x\" needs the instrument's \"note\"" : ": bad note \"" + n + "\"") +
                   " in \"" + token + "\"");
        s.frequencies.push_back(hz);
    }
    // Reached when nothing stands before the "@", as in "@0.5", where getline yields no parts.
    if (s.frequencies.empty())
        c.fail(where + ": bad step \"" + token + "\"");
    return s;
}

// Appends one note, or two when the instrument is detuned. The computed fields are written over
// the copied voice, so they win over fields of the same name there.
void emit(Context& c, const Instrument& in, double hz, double start, double duration, double volume)
{
    auto add = [&](double f, double pan)
    {
        Json n = in.voice;
        n["start"] = start;
        n["duration"] = duration;
        n["frequency"] = f;
        // Twelve semitones double the frequency: a slide of 12 takes 220 Hz to 440 Hz, and -12
        // takes it to 110 Hz.
        if (in.slide != 0)
            n["endFrequency"] = f * std::pow(2.0, in.slide / 12);
        n["volume"] = volume;
        // Half the spread can push a voice beyond the edge (pan 1 with spread 2 gives 0 and 2),
        // and parseNote refuses a pan outside -1..1.
        n["pan"] = std::max(-1.0, std::min(1.0, pan));
        c.notes.push_back(std::move(n));
    };
    if (in.detune > 0)
    {
        // The detune applies in both directions, so the voices end up twice that far apart. With
        // 12 cents r is about 1.00696, and 440 Hz becomes about 436.96 and 443.06 Hz. Both voices
        // keep the full volume.
        double r = std::pow(2.0, in.detune / 1200);
        add(hz / r, in.pan - in.spread / 2);
        add(hz * r, in.pan + in.spread / 2);
    }
    else
    {
        add(hz, in.pan);
    }
}

// Plays a pattern from `startBeat`, looping it until `lengthBeats` have passed.
void playPattern(Context& c, const Pattern& p, double startBeat, double lengthBeats, double transpose,
                 double gain, const std::string& where)
{
    const Instrument& in = c.instruments.at(p.instrument);
    // Rounded because the division may land just beside a whole number. A 3-beat section with step
    // 0.5 has 6 steps, so a 4-token pattern plays tokens 0 1 2 3 0 1.
    size_t steps = static_cast<size_t>(std::llround(lengthBeats / p.step));
    for (size_t i = 0; i < steps; ++i)
    {
        Step s = parseStep(c, in, p.tokens[i % p.tokens.size()], where);
        // Holds are skipped here because the note before them has already counted them; a hold
        // after a rest therefore stays silent.
        if (s.kind != Step::Play)
            continue;
        // Counts the note's own step plus the holds after it, stopping at the section's end. "C4 -
        // -" with step 0.25 at 120 beats per minute lasts 3 * 0.25 * 0.5 = 0.375 seconds.
        size_t held = 1;
        while (i + held < steps && p.tokens[(i + held) % p.tokens.size()] == "-")
            ++held;
        double start = (startBeat + i * p.step) * c.secondsPerBeat;
        double duration = in.length > 0 ? in.length : held * p.step * c.secondsPerBeat;
        for (double hz : s.frequencies)
            emit(c, in, hz * std::pow(2.0, transpose / 12), start, duration, in.volume * s.velocity * gain);
    }
}

} // namespace

// Checks the structure, loads the tables, then walks the song with a running beat position. A
// score made only of rests passes here, but parseSynth then refuses its empty note list.
nlohmann::ordered_json expandScore(const nlohmann::ordered_json& score, const std::string& fileName)
{
    Context c(fileName);
    if (!score.is_object())
        c.fail("a score must be a JSON object");
    double tempo = numberField(c, score, "tempo", 0, 20, 400, "score");
    // Zero lies outside the accepted 20..400, so it can only mean that the field is absent.
    if (tempo == 0)
        c.fail("score: \"tempo\" (beats per minute) is required");
    c.secondsPerBeat = 60.0 / tempo;

    // The const operator[] of the JSON library requires the key to exist, so contains() must come
    // first.
    for (const char* key : {"instruments", "patterns"})
        if (!score.contains(key) || !score[key].is_object())
            c.fail(std::string("score: \"") + key + "\" must be an object");
    if (!score.contains("song") || !score["song"].is_array() || score["song"].empty())
        c.fail("score: \"song\" must be a list of sections");

    for (auto it = score["instruments"].begin(); it != score["instruments"].end(); ++it)
        c.instruments[it.key()] = readInstrument(c, it.key(), it.value());
    for (auto it = score["patterns"].begin(); it != score["patterns"].end(); ++it)
    {
        Pattern p = readPattern(c, it.key(), it.value());
        // Every step is checked here, so a fault in a pattern the song never plays is still found.
        for (const std::string& token : p.tokens)
            parseStep(c, c.instruments.at(p.instrument), token, "pattern \"" + it.key() + "\"");
        c.patterns[it.key()] = std::move(p);
    }

    double beat = 0;
    for (size_t si = 0; si < score["song"].size(); ++si)
    {
        const Json& section = score["song"][si];
        std::string where = "song[" + std::to_string(si) + "]";
        if (!section.is_object() || !section.contains("play") || !section["play"].is_array())
            c.fail(where + ": needs a \"play\" list");
        // The cast drops a fraction, so 2.7 repeats twice; the lower bound of 1 keeps at least one
        // pass.
        int repeat = static_cast<int>(numberField(c, section, "repeat", 1, 1, 1000, where));
        // A section lasts as long as its longest pattern; shorter ones loop within it.
        struct Ref
        {
            // Points into c.patterns, which is complete by now, so the address stays valid while
            // the section plays.
            const Pattern* p;
            double transpose;
            double gain;
            std::string where;
        };
        std::vector<Ref> refs;
        double length = 0;
        for (const Json& r : section["play"])
        {
            std::string name;
            double transpose = 0, gain = 1;
            if (r.is_string())
            {
                name = r.get<std::string>();
            }
            else if (r.is_object() && r.contains("pattern") && r["pattern"].is_string())
            {
                name = r["pattern"].get<std::string>();
                transpose = numberField(c, r, "transpose", 0, -48, 48, where);
                gain = numberField(c, r, "volume", 1, 0, 4, where);
            }
            else
            {
                c.fail(where + ": each entry of \"play\" is a pattern name or {\"pattern\": ...}");
            }
            auto found = c.patterns.find(name);
            if (found == c.patterns.end())
                c.fail(where + ": unknown pattern \"" + name + "\"");
            const Pattern& p = found->second;
            refs.push_back({&p, transpose, gain, where + " pattern \"" + name + "\""});
            // Eight tokens of 0.25 beats last 2 beats and four tokens of 1 beat last 4, so the
            // section lasts 4 and the shorter pattern plays twice.
            length = std::max(length, p.tokens.size() * p.step);
        }
        if (refs.empty())
            c.fail(where + ": plays nothing");
        for (int n = 0; n < repeat; ++n)
        {
            for (const Ref& r : refs)
                playPattern(c, *r.p, beat, length, r.transpose, r.gain, r.where);
            // Advances only after the whole play list, so that the section's patterns start
            // together.
            beat += length;
        }
    }

    Json out = Json::object();
    out["sampleRate"] = static_cast<int>(numberField(c, score, "sampleRate", 44100, 8000, 96000, "score"));
    out["channels"] = static_cast<int>(numberField(c, score, "channels", 2, 1, 2, "score"));
    // Ends at the last beat and not at the last release; when looping, the remaining tails are
    // mixed into the start.
    out["duration"] = beat * c.secondsPerBeat;
    // Written even when the score omits it, because parseSynth takes a missing "loop" as false.
    out["loop"] = score.value("loop", true);
    // Copied only when present, so that parseSynth otherwise applies its own defaults; it also
    // does the checking of these values.
    for (const char* passed : {"normalize", "seed", "quality"})
        if (score.contains(passed))
            out[passed] = score[passed];
    out["notes"] = std::move(c.notes);
    return out;
}

std::string compileScore(const std::string& output, const std::string& bytes, const std::string& file)
{
    // The expanded score is an ordinary synth source; compiling it as one keeps a single renderer.
    nlohmann::ordered_json synth = expandScore(parseJsonSource(bytes, file), file);
    // The added suffix selects the synth compiler and is stripped again there: "theme.ogg" becomes
    // "theme.ogg.synth", and the encoder is chosen from "theme.ogg".
    return compileSource(output + ".synth", synth.dump(), file);
}

} // namespace assetc
