// The random generator behind the computer's opening moves and the random
// starting side: uniform draws below n. Each player owns its generator: the
// game seeds it from the clock at start-up, the engine program from its
// "seed" command, and tests replace it with fixed draws.
#pragma once

#include <cstdint>
#include <random>

namespace gemora {

class TAleatorio {
public:
    virtual ~TAleatorio() = default;
    // A uniform integer from 0 to n - 1 (n >= 1).
    virtual std::int32_t Aleatorio(std::int32_t n) = 0;
};

class TAleatorioMT final : public TAleatorio {
public:
    std::int32_t Aleatorio(std::int32_t n) override {
        return std::uniform_int_distribution<std::int32_t>(0, n - 1)(Motor);
    }
    void Sembrar(std::uint32_t Semilla) { Motor.seed(Semilla); }
    void SembrarDelReloj();

private:
    std::mt19937 Motor;
};

}  // namespace gemora
