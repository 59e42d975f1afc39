// A program that uses Korventa as a library: the roots of the polynomial
// given as an expression, each with the bound its certificate proves and,
// where there is one, its exact form.
//
//     roots 'x^3 - x^2 - x - 3'

#include <korventa/korventa.h>

#include <iostream>

int main(int argc, char** argv)
{
    korventa::Options options;
    options.exactForms = true;
    try {
        const korventa::Answer answer =
            korventa::solveExpression(argc > 1 ? argv[1] : "x^2 - 2", options);
        for (const korventa::Line& line : answer.lines) {
            std::cout << line.text;
            if (line.radius) // verified: an exact root lies this close
                std::cout << " ± " << *line.radius;
            if (line.exact)
                std::cout << " = " << *line.exact;
            std::cout << '\n';
        }
    } catch (const korventa::Error& error) {
        std::cerr << error.what() << " (code " << static_cast<int>(error.code()) << ")\n";
        return 1;
    }
}
