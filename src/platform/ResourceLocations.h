#pragma once
// Registers every location of every section of a resource list such as "resources.cfg": the
// setting's key is the archive type, its value the location, the section the resource group.
void registerResourceLocations(const char* configFile);
