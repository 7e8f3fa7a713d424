// Resources are compiled in here.
