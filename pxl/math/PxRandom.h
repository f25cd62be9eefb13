#pragma once
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace pxl
{

// The engine's seeded generator: a Lehmer generator (multiplier 48271, modulus 2^31 - 1) with
// integers and floats in a range, normal values, chances, weighted picks, list elements, shuffles
// and colours on top. A fresh state u divided by the modulus lies strictly between 0 and 1.
class PxRandom
{
public:
    static constexpr double MULTIPLIER = 48271.0;
    static constexpr int32_t MODULUS = 2147483647;
    // The slice of weights of the last getObject call.
    static inline std::vector<double> _arrayFloatHelper;

    // Without a seed, the seed comes from the runtime's random source.
    explicit PxRandom(std::optional<int32_t> initialSeed = std::nullopt);

    int32_t get_initialSeed() const { return initialSeed_; }
    int32_t set_initialSeed(int32_t value);
    int32_t resetInitialSeed();
    int32_t get_currentSeed() const { return static_cast<int32_t>(internalSeed); }
    int32_t set_currentSeed(int32_t value);
    static int32_t rangeBound(int32_t value);

    double generate();

    // Both bounds included. An exclusion list that covers every value between the bounds throws.
    int32_t int_(int32_t min = 0, int32_t max = MODULUS, const std::vector<int32_t>* excludes = nullptr);
    double float_(double min = 0, double max = 1, const std::vector<double>* excludes = nullptr);
    double floatNormal(double mean = 0, double stdDev = 1);
    bool bool_(double chance = 50);
    int32_t sign(double chance = 50);
    int32_t weightedPick(const std::vector<double>& weights);

    // One element between the two indices by the weights (each 1 without weights); nothing for
    // an empty list.
    template <typename T>
    std::optional<T> getObject(const std::vector<T>& objects, const std::vector<double>* weights = nullptr,
                               int32_t startIndex = 0, std::optional<int32_t> endIndex = std::nullopt)
    {
        if (objects.empty())
            return std::nullopt;
        std::vector<double> ones;
        if (weights == nullptr)
        {
            ones.assign(objects.size(), 1.0);
            weights = &ones;
        }
        int32_t last = static_cast<int32_t>(objects.size()) - 1;
        int32_t start = clampIndex(startIndex, last);
        int32_t end = clampIndex(endIndex.value_or(last), last);
        if (start > end)
            std::swap(start, end);
        int32_t lastWeight = static_cast<int32_t>(weights->size()) - 1;
        if (end > lastWeight)
            end = lastWeight;
        _arrayFloatHelper.clear();
        for (int32_t i = start; i <= end; ++i)
            _arrayFloatHelper.push_back((*weights)[static_cast<size_t>(i)]);
        return objects[static_cast<size_t>(start + weightedPick(_arrayFloatHelper))];
    }

    // A forward Fisher-Yates pass: length - 1 draws.
    template <typename T> void shuffle(std::vector<T>& list)
    {
        int32_t length = static_cast<int32_t>(list.size());
        for (int32_t i = 0; i < length - 1; ++i)
        {
            int32_t j = int_(i, length - 1);
            std::swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(j)]);
        }
    }

    // Channels drawn between those of min and max (0..255 where one is missing), red first.
    int32_t color(std::optional<int32_t> min = std::nullopt, std::optional<int32_t> max = std::nullopt,
                  std::optional<int32_t> alpha = std::nullopt, bool greyScale = false);

    bool _hasFloatNormalSpare = false;
    double _floatNormalRand1 = 0;
    double _floatNormalRand2 = 0;
    double _twoPI = 6.283185307179586;
    double _floatNormalRho = 0;
    double internalSeed = 1.0;

private:
    static int32_t clampIndex(int32_t index, int32_t last)
    {
        return index < 0 ? 0 : (index > last ? last : index);
    }
    double nextUnit() { return generate() / MODULUS; }

    int32_t initialSeed_ = 1;
};

} // namespace pxl
