#pragma once

// The user's settings that choose and feed the sheep's energy equations of
// pregnancy, lactation and the suckling lambs. They come from the settings
// file; the program only reads them.
struct TEnergySettings
{
    // "AusModel": the conceptus, milk-yield and lamb equations in place of
    // the simple curves.
    bool AusModel = false;
    // "Km" and "Kl": efficiencies of use of ME for maintenance and milk.
    float Km = 0.73f;
    float Kl = 0.63f;
    // "MatWt": the mature weight, kg, of the lambs' standard reference.
    float MatWt = 70;
    // "MilkProd" and "Steepness": 1 or 2 choose a level, any other value none.
    int MilkProd = 0;
    int Steepness = 0;
};

// The settings as the store holds them now; a Km, Kl or MatWt that is not
// positive gives its default. They are copied afresh only
// after the store has changed, so that the equations, which read them for
// every evaluation of a period, never touch the store's text.
const TEnergySettings& EnergySettings();
