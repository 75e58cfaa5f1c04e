#pragma once

namespace lk {

// The elementary functions whose last bits the C libraries do not agree on (glibc and the
// browser build's musl round sin, cos, atan2, acos, asin and hypot, and exp, log2 and pow of
// doubles, differently for some inputs), written once with nothing but +, -, *, /, sqrt and
// exact bit operations, so that every build computes the same battle. They stay within about
// one unit in the last place of the correctly rounded value; the float forms are the double
// ones rounded once. Special values follow the C library (sin(-0) = -0, atan2 of signed
// zeros and infinities, pow's rules for zeros, infinities and negative bases).
struct PortableMath {
    static double Sin(double x);
    static double Cos(double x);
    static double Atan2(double y, double x);
    static double Acos(double x);
    static double Asin(double x);
    static double Hypot(double x, double y);
    static double Exp(double x);
    static double Log2(double x);
    static double Pow(double x, double y);
    // Sin(x) and Cos(x), bit for bit, reducing the argument once.
    static void SinCos(double x, double& sine, double& cosine);

    static float Sin(float x);
    static float Cos(float x);
    static float Atan2(float y, float x);
    static float Acos(float x);
    static float Asin(float x);
    static float Hypot(float x, float y);
    static float Exp(float x);
    static float Log2(float x);
    static float Pow(float x, float y);
    static void SinCos(float x, float& sine, float& cosine);
};

}  // namespace lk
