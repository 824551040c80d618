// SPDX-License-Identifier: GPL-3.0-or-later
#include "synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sk2sound {

// Advances a 32-bit linear congruential generator, so its arithmetic wraps modulo 2^32. It keeps
// the top 24 bits and scales them from [0, 1) to [-1, 1). The same seed always gives the same
// sequence.
double Noise::Next()
{
    m_state = m_state * 1664525u + 1013904223u;
    return (m_state >> 8) / double(1u << 24) * 2.0 - 1.0;
}

void MixInto(Samples &target, const Samples &source, int offset, double gain)
{
    // The target grows with zeros until the whole source fits after `offset`: a 10-sample target,
    // a 4-sample source and offset 8 give a 12-sample target.
    if (target.size() < source.size() + std::size_t(offset))
        target.resize(source.size() + std::size_t(offset), 0.0);
    for (std::size_t i = 0; i < source.size(); ++i)
        target[i + std::size_t(offset)] += gain * source[i];
}

void MixCircular(Samples &target, const Samples &source, int offset, double gain)
{
    // The index wraps modulo the target's length, so the target must hold at least one sample.
    // With a target of 100, offset 98 and 5 source samples, the source lands on 98, 99, 0, 1 and
    // 2.
    for (std::size_t i = 0; i < source.size(); ++i)
        target[(i + std::size_t(offset)) % target.size()] += gain * source[i];
}

namespace {

double PoleFor(double cutoff)
{
    // The pole lies between 0 and 1 and comes nearer 1 as the cutoff falls. A cutoff of SampleRate
    // / 2π, about 3509 Hz, gives e^-1, about 0.37.
    return std::exp(-2.0 * std::numbers::pi * cutoff / SampleRate);
}

} // namespace

void LowPass(Samples &samples, double cutoff)
{
    const double pole = PoleFor(cutoff);
    // The state starts at zero, so the output rises from silence even when the input starts loud.
    double state = 0;
    for (double &s : samples) {
        state = (1 - pole) * s + pole * state;
        s = state;
    }
}

void HighPass(Samples &samples, double cutoff)
{
    const double pole = PoleFor(cutoff);
    double low = 0;
    for (double &s : samples) {
        low = (1 - pole) * s + pole * low;
        // Taking the low-passed part away leaves the high part, so a constant input decays toward
        // zero.
        s -= low;
    }
}

void LowPassCircular(Samples &samples, double cutoff)
{
    const double pole = PoleFor(cutoff);
    // The first pass only warms up the state over the whole loop. The second pass therefore begins
    // with the state that the loop's end leaves, and sample 0 follows on from the last sample
    // without a step.
    double state = 0;
    for (double s : samples)
        state = (1 - pole) * s + pole * state;
    for (double &s : samples) {
        state = (1 - pole) * s + pole * state;
        s = state;
    }
}

void Saturate(Samples &samples, double drive)
{
    for (double &s : samples)
        s = std::tanh(drive * s) / drive;
}

void Normalise(Samples &samples, double peak)
{
    double largest = 0;
    for (double s : samples)
        largest = std::max(largest, std::abs(s));
    // A silent buffer has no largest magnitude to scale by, so it is left as it is.
    if (largest > 0) {
        for (double &s : samples)
            s *= peak / largest;
    }
}

void FadeEnds(Samples &samples, double fadeInSeconds, double fadeOutSeconds)
{
    // Squared ramps: the level falls smoothly and is well below hearing in the last few milliseconds.
    const std::size_t fadeIn = std::min(samples.size(), std::size_t(SamplesFor(fadeInSeconds)));
    // Each fade is capped at the buffer's length. On a short buffer the two ramps overlap and
    // multiply.
    const std::size_t fadeOut = std::min(samples.size(), std::size_t(SamplesFor(fadeOutSeconds)));
    // The gains run (i/n)^2, so the first sample becomes 0: a 4-sample fade in gives 0, 1/16, 1/4
    // and 9/16.
    for (std::size_t i = 0; i < fadeIn; ++i)
        samples[i] *= std::pow(double(i) / double(fadeIn), 2);
    for (std::size_t i = 0; i < fadeOut; ++i)
        samples[samples.size() - 1 - i] *= std::pow(double(i) / double(fadeOut), 2);
}

void RemoveOffset(Samples &samples)
{
    double sum = 0;
    for (double s : samples)
        sum += s;
    // An empty buffer has no mean, so zero is used and nothing changes.
    const double mean = samples.empty() ? 0 : sum / double(samples.size());
    for (double &s : samples)
        s -= mean;
}

} // namespace sk2sound
