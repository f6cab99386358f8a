/*
 * Pairs each painting's name with the function that paints it, in one table built on the first
 * call and shared by reference.
 */
#include "Paintings.h"

const std::vector<Painting>& paintings()
{
    static const std::vector<Painting> all{{QStringLiteral("RestMist"), &paintRestMist},
                                           {QStringLiteral("RestRiver"), &paintRestRiver},
                                           {QStringLiteral("RestSnow"), &paintRestSnow},
                                           {QStringLiteral("RestDusk"), &paintRestDusk}};
    return all;
}
