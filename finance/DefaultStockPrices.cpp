#include "finance/DefaultStockPrices.h"

// clang-format off

const TDefaultGroupCharges BullDefaultCharges = {3.75f, 12, 5.5f, 32.35f};
const TDefaultGroupCharges DairyDefaultCharges = {4, 12, 5.5f, 32.35f};
const TDefaultGroupCharges DeerDefaultCharges = {7.5f, 7.5f, 5.5f, 16};
const TDefaultGroupCharges PrimeDefaultCharges = {3.9f, 12, 5.5f, 32.35f};
const TDefaultGroupCharges SheepDefaultCharges = {5.5f, 1.5f, 5.5f, 2};

// Seasonal; 295 kg M Bull, R1 Bull, R2 Bull, MA Bull.
const std::array<std::array<float, 1 + 4>, 12> BullDefaultTable = {{
    {0.96f, 1, 0.93f, 0.53f, 0.53f},
    {0.94f, 1, 0.9f, 0.52f, 0.52f},
    {0.94f, 1, 0.74f, 0.51f, 0.51f},
    {0.94f, 1, 0.65f, 0.51f, 0.51f},
    {0.96f, 1, 0.61f, 0.49f, 0.49f},
    {0.99f, 1, 0.59f, 0.48f, 0.48f},
    {1.02f, 1, 0.61f, 0.52f, 0.52f},
    {1.06f, 1, 0.62f, 0.55f, 0.56f},
    {1.08f, 1, 0.59f, 0.54f, 0.54f},
    {1.08f, 1, 1.06f, 0.56f, 0.56f},
    {1.04f, 1, 0.99f, 0.54f, 0.55f},
    {0.99f, 1, 0.94f, 0.55f, 0.55f},
}};

// Seasonal; multiples of the base indicator of 295 kg M Bull, 220 kg LT
// Heifer, 230 kg M Cow, R1 Heifer, R2 Heifer, MA Cow, R1 Bull, R2 Bull, MA
// Bull, Bobby Calf.
const std::array<std::array<float, 1 + 10>, 12> DairyDefaultTable = {{
    {0.97f, 0.97f, 0.98f, 0.78f, 1.55f, 0.99f, 1.11f, 0.5f, 0.5f, 0.49f, 0.23f},
    {0.96f, 0.96f, 0.95f, 0.75f, 1.31f, 1.01f, 1.05f, 0.5f, 0.49f, 0.48f, 0.23f},
    {0.95f, 0.95f, 0.94f, 0.76f, 1.27f, 1.01f, 1.09f, 0.49f, 0.48f, 0.48f, 0.23f},
    {0.95f, 0.95f, 0.94f, 0.75f, 1.16f, 1.02f, 1.13f, 0.5f, 0.49f, 0.48f, 0.23f},
    {0.96f, 0.96f, 0.95f, 0.76f, 1.18f, 1.03f, 1.11f, 0.51f, 0.5f, 0.49f, 0.23f},
    {0.97f, 0.97f, 0.95f, 0.79f, 1.16f, 1.04f, 1.12f, 0.52f, 0.5f, 0.5f, 0.23f},
    {1, 1, 0.99f, 0.82f, 1.13f, 1.05f, 1.15f, 0.53f, 0.51f, 0.5f, 0.23f},
    {1.04f, 1.04f, 1.08f, 0.87f, 1.1f, 1.06f, 1.2f, 0.54f, 0.5f, 0.5f, 0.23f},
    {1.08f, 1.08f, 1.09f, 0.87f, 1.07f, 1.07f, 1.23f, 0.55f, 0.54f, 0.5f, 0.23f},
    {1.06f, 1.06f, 1.08f, 0.85f, 2.3f, 1, 1.26f, 0.55f, 0.54f, 0.5f, 0.23f},
    {1.05f, 1.05f, 1.04f, 0.84f, 2.21f, 0.97f, 1.21f, 0.54f, 0.53f, 0.5f, 0.23f},
    {1.01f, 1.01f, 0.99f, 0.81f, 1.93f, 0.98f, 1.16f, 0.53f, 0.52f, 0.5f, 0.23f},
}};

// Seasonal; 60 kg AP Stag, 60 kg Hind, R1 Hind, R2 Hind, MA Hind, R1 Stag,
// R2 Stag, MA Stag.
const std::array<std::array<float, 1 + 8>, 12> DeerDefaultTable = {{
    {0.94f, 1, 0.97f, 0.41f, 0.53f, 0.52f, 0.47f, 0.6f, 0.67f},
    {0.92f, 1, 0.97f, 0.43f, 0.51f, 0.42f, 0.43f, 0.6f, 0.62f},
    {0.92f, 1, 0.97f, 0.48f, 0.5f, 0.43f, 0.52f, 0.6f, 0.63f},
    {0.91f, 1, 0.97f, 0.53f, 0.53f, 0.5f, 0.63f, 0.58f, 0.72f},
    {0.93f, 1, 0.97f, 0.53f, 0.53f, 0.6f, 0.65f, 0.58f, 0.8f},
    {0.95f, 1, 0.97f, 0.53f, 0.53f, 0.62f, 0.63f, 0.58f, 0.82f},
    {0.99f, 1, 0.97f, 0.51f, 0.55f, 0.64f, 0.61f, 0.56f, 0.81f},
    {1.08f, 1, 0.97f, 0.47f, 0.6f, 0.65f, 0.55f, 0.57f, 0.71f},
    {1.16f, 1, 0.97f, 0.45f, 0.65f, 0.66f, 0.53f, 0.58f, 0.83f},
    {1.14f, 1, 0.97f, 0.42f, 0.69f, 0.69f, 0.5f, 0.6f, 0.77f},
    {1.07f, 1, 0.97f, 0.44f, 0.69f, 0.69f, 0.48f, 0.6f, 0.73f},
    {0.99f, 1, 0.97f, 0.43f, 0.55f, 0.52f, 0.47f, 0.6f, 0.78f},
}};

// Seasonal; 295 kg M Steer, 220 kg LT Heifer, 230 kg M Cow, R1 Heifer, R2
// Heifer, MA Cow, R1 Steer, R2 Steer, MA Steer.
const std::array<std::array<float, 1 + 9>, 12> PrimeDefaultTable = {{
    {0.96f, 1, 0.99f, 0.78f, 0.58f, 0.56f, 0.4f, 0.7f, 0.57f, 0.55f},
    {0.95f, 1, 0.98f, 0.78f, 0.58f, 0.54f, 0.43f, 0.7f, 0.57f, 0.55f},
    {0.94f, 1, 0.98f, 0.78f, 0.59f, 0.52f, 0.41f, 0.7f, 0.56f, 0.55f},
    {0.93f, 1, 0.98f, 0.77f, 0.56f, 0.5f, 0.46f, 0.67f, 0.55f, 0.54f},
    {0.95f, 1, 0.99f, 0.76f, 0.54f, 0.48f, 0.44f, 0.64f, 0.52f, 0.52f},
    {0.98f, 1, 0.96f, 0.79f, 0.53f, 0.48f, 0.44f, 0.62f, 0.51f, 0.51f},
    {1.01f, 1, 0.97f, 0.8f, 0.54f, 0.49f, 0.43f, 0.63f, 0.52f, 0.52f},
    {1.06f, 1, 1.01f, 0.81f, 0.55f, 0.49f, 0.4f, 0.64f, 0.54f, 0.54f},
    {1.09f, 1, 1, 0.79f, 0.54f, 0.49f, 0.39f, 0.62f, 0.54f, 0.54f},
    {1.09f, 1, 0.99f, 0.78f, 0.58f, 0.54f, 0.4f, 0.7f, 0.59f, 0.57f},
    {1.04f, 1, 0.98f, 0.79f, 0.58f, 0.56f, 0.43f, 0.7f, 0.57f, 0.55f},
    {1, 1, 0.97f, 0.78f, 0.58f, 0.57f, 0.42f, 0.7f, 0.58f, 0.55f},
}};

// Seasonal; 15 kg PM Lamb, 24 kg Sheep, Ewe Lamb, Ewe Hogget, MA Ewe, Ram
// Lamb, Ram Hogget, MA Ram, Wether Lamb, Wether Hogget, MA Wether.
const std::array<std::array<float, 1 + 11>, 12> SheepDefaultTable = {{
    {0.93f, 1, 0.46f, 0.42f, 0.48f, 0.28f, 0.45f, 0.49f, 1.63f, 0.44f, 0.38f, 0.31f},
    {0.91f, 1, 0.45f, 0.43f, 0.44f, 0.28f, 0.45f, 0.5f, 1.7f, 0.44f, 0.41f, 0.36f},
    {0.9f, 1, 0.47f, 0.43f, 0.4f, 0.28f, 0.45f, 0.52f, 1.74f, 0.44f, 0.41f, 0.37f},
    {0.91f, 1, 0.5f, 0.43f, 0.38f, 0.28f, 0.45f, 0.57f, 1.78f, 0.44f, 0.4f, 0.37f},
    {0.95f, 1, 0.47f, 0.43f, 0.35f, 0.28f, 0.45f, 0.58f, 1.6f, 0.44f, 0.42f, 0.32f},
    {0.99f, 1, 0.5f, 0.42f, 0.36f, 0.29f, 0.44f, 0.59f, 1.5f, 0.43f, 0.43f, 0.32f},
    {1.02f, 1, 0.5f, 0.43f, 0.4f, 0.3f, 0.45f, 0.6f, 1.39f, 0.44f, 0.45f, 0.32f},
    {1.07f, 1, 0.5f, 0.44f, 0.46f, 0.35f, 0.47f, 0.62f, 1.32f, 0.46f, 0.44f, 0.31f},
    {1.11f, 1, 0.51f, 0.45f, 0.46f, 0.35f, 0.47f, 0.63f, 1.24f, 0.46f, 0.4f, 0.28f},
    {1.12f, 1, 0.48f, 0.42f, 0.46f, 0.36f, 0.45f, 0.69f, 1.21f, 0.44f, 0.38f, 0.32f},
    {1.09f, 1, 0.46f, 0.42f, 0.47f, 0.37f, 0.44f, 0.73f, 1.21f, 0.43f, 0.37f, 0.34f},
    {1, 1, 0.46f, 0.41f, 0.48f, 0.37f, 0.43f, 0.78f, 1.38f, 0.43f, 0.37f, 0.32f},
}};

// clang-format on
