#pragma once
// What the fixture's low.h reaches up to.
