#pragma once
#include <cstdint>
#include <string>

// Internal to the text code: a FreeType face kept behind an opaque pointer.
namespace displaykit
{

struct FontFace
{
    explicit FontFace(std::string bytes);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    bool valid() const { return face != nullptr; }
    // Unhinted metrics at a pixel size.
    double advance(uint32_t codePoint, double size);
    double ascent(double size) const;
    double descent(double size) const;
    // Renders a glyph's coverage and calls plot(x, y, coverage 0..255) for each covered pixel, with the
    // pen at (penX, baseline).
    template <typename F>
    void render(uint32_t codePoint, double size, double penX, double baseline, F&& plot);

    std::string data;
    void* face = nullptr; // FT_Face
    std::string family, style;

private:
    void renderInto(uint32_t codePoint, double size, double penX, double baseline,
                    void (*cb)(void*, int, int, int), void* ctx);
};

template <typename F>
void FontFace::render(uint32_t codePoint, double size, double penX, double baseline, F&& plot)
{
    renderInto(
        codePoint, size, penX, baseline,
        [](void* c, int x, int y, int cov) { (*static_cast<F*>(c))(x, y, cov); }, &plot);
}

} // namespace displaykit
