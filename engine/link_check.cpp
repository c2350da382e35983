// Empty on purpose: a layer's link check is the layer's own archive linked
// whole into a shared object that may leave no symbol unresolved.
