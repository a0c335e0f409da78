#pragma once

class TPasturePoint;
class TPastureGSD1;

// One pool's value of a TPastureGSD1.
class TPasturePool
{
public:
    explicit TPasturePool(TPastureGSD1* AParent = nullptr) : FParent(AParent) {}
    TPasturePool(const TPasturePool&) = delete;
    TPasturePool& operator=(const TPasturePool&) = delete;

    TPastureGSD1* Parent() const { return FParent; }
    float Total() const { return FTotal; }
    void SetTotal(float Value) { FTotal = Value; }

private:
    TPastureGSD1* FParent;
    float FTotal = 0;
};

// A green, dead and stem triple of pool objects at a point of a model
// period.
class TPastureGSD1
{
public:
    explicit TPastureGSD1(TPasturePoint* AParent = nullptr)
        : FParent(AParent), FDead(this), FGreen(this), FStem(this)
    {}
    TPastureGSD1(const TPastureGSD1&) = delete;
    TPastureGSD1& operator=(const TPastureGSD1&) = delete;

    TPasturePoint* Parent() const { return FParent; }
    TPasturePool& Dead() { return FDead; }
    const TPasturePool& Dead() const { return FDead; }
    TPasturePool& Green() { return FGreen; }
    const TPasturePool& Green() const { return FGreen; }
    TPasturePool& Stem() { return FStem; }
    const TPasturePool& Stem() const { return FStem; }

    float TotalTotal() const { return FGreen.Total() + FStem.Total() + FDead.Total(); }
    // The pools scaled to sum to Value; an empty triple gets a third in
    // each.
    void SetTotalTotal(float Value);
    // The pool's share in per cent; 0 when the total is not above 0.
    float PctGreen() const;
    float PctDead() const;
    float PctStem() const;
    void Clear();

private:
    TPasturePoint* FParent;
    TPasturePool FDead;
    TPasturePool FGreen;
    TPasturePool FStem;
};

// A green, dead and stem triple of plain values at a point of a model
// period.
class TPastureGSD
{
public:
    explicit TPastureGSD(TPasturePoint* AParent = nullptr) : FParent(AParent) {}
    TPastureGSD(const TPastureGSD&) = delete;
    TPastureGSD& operator=(const TPastureGSD&) = delete;

    TPasturePoint* Parent() const { return FParent; }
    float Dead() const { return FDead; }
    void SetDead(float Value) { FDead = Value; }
    float Green() const { return FGreen; }
    void SetGreen(float Value) { FGreen = Value; }
    float Stem() const { return FStem; }
    void SetStem(float Value) { FStem = Value; }

    float Total() const { return FGreen + FStem + FDead; }
    // The pools scaled to sum to Value; an empty triple gets a third in
    // each.
    void SetTotal(float Value);
    float NonStem() const { return FGreen + FDead; }
    float PctGreen() const;
    float PctDead() const;
    float PctStem() const;
    void Clear();

private:
    TPasturePoint* FParent;
    float FDead = 0;
    float FGreen = 0;
    float FStem = 0;
};
